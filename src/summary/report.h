// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rows of a folder: its logs read (logfolder.h, logreader.h), sorted,
// and what went wrong told (report.cpp).

#include "log/logfolder.h"
#include "log/logreader.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace summary {

// The reader's records, as the summary's rows hold them.
using logreader::Outcome;
using logreader::Run;
using logreader::Totals;

struct Row {
    QString file; // the log's name in the folder
    Run run;
    qint64 modified = 0; // the log's last write, ms since 1970 (UTC): when the run was
};

struct Report {
    QString folder; // as the messages show it: absolute, with the system's separators
    std::vector<Row> rows; // in the order of the table
    QStringList problems; // one line each: a file not read, totals that disagree
};

// Reads every log of the folder. Returns false, with *why (lower case,
// no full stop) telling the reason, when the folder itself cannot be read.
bool readFolder(const QString &folder, Report &report, QString *why = nullptr);
// The same for a folder named as the system gave it (terminal.h); `folder`
// is its text, for the messages.
bool readFolder(const std::string &native, const QString &folder, Report &report, QString *why = nullptr);

// One log of a folder as readFolder() takes it: its row, or why it is
// skipped. A window that watches the folder reads again only the logs that
// changed, each so, and puts its report together with reportOf().
struct LogReading {
    QString file; // the log's name in the folder
    std::optional<Row> row;
    QString problem; // when there is no row: why (lower case, no full stop)
};
LogReading readEntry(logfolder::Entry &&entry);

// The report of the folder `folder` (as Report::folder shows it) made of
// its logs' readings, in any order: the rows and the problems in
// readFolder()'s order and words.
Report reportOf(const QString &folder, const std::vector<LogReading> &readings);

// The order of the rows by their files: a name's kept runs
// ("<имя>.1.log", "<имя>.2.log" …) before its newest ("<имя>.log").
bool fileBefore(const QString &a, const QString &b);

// The folder as Report::folder shows it: absolute, cleaned, with the
// system's separators.
QString shownFolder(const QString &folder);

// The people ahead in a run: every people with the highest total, several
// on a tie, none when all seven totals are the same (as in a run without
// a single answer).
std::vector<int> leaders(const Totals &totals);

} // namespace summary
