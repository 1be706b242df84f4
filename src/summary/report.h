// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rows of a folder: its logs read (logfolder.h, logreader.h), sorted,
// and what went wrong told (report.cpp).

#include "log/logreader.h"

#include <QString>
#include <QStringList>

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

// One log of a folder read again, as readFolder() reads each (for a log
// that appeared or grew since): the folder and the log's name as the
// system gives them (terminal.h; logfolder::Entry::name). True with `row`
// for a run of ours; false with *problem telling why there is none, in the
// words of a line of Report::problems for a file not read ("Пропущен «…»:
// ….") or, when the folder itself cannot be read, as readFolder()'s *why.
// A run whose totals disagree is a row; its line of Report::problems is
// not made here.
bool readOne(
    const std::string &nativeFolder, const std::string &nativeName, Row &row, QString *problem = nullptr);

// The people ahead in a run: every people with the highest total, several
// on a tie, none when all seven totals are the same (as in a run without
// a single answer).
std::vector<int> leaders(const Totals &totals);

} // namespace summary
