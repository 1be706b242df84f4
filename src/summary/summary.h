// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// `kvarelin --summary [ПАПКА] [--csv ФАЙЛ [--force]]`: the logs of one
// folder at a glance, answered on the terminal without a display, like
// --help. One row per run (the tester's name as the log holds it, the file,
// how far the run got, the seven totals added up from its answer lines, the
// people ahead), then how many runs each people led; the same rows as CSV
// for a spreadsheet when asked. The folder is only read (logfolder.h); the
// one file ever written is the CSV, and an existing one only with --force.

#include "log/logfile.h"
#include "log/logreader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace summary {

enum ExitCode { Done = 0, CannotRead = 1, WrongArguments = 2 };

// Where the answer goes: standard output and standard error, or a test's
// strings. `out` says whether it could write, and why not; `width` gives
// the columns a line of the table may take, 0 for no limit.
struct Output {
    std::function<bool(const QString &, logfile::Error &)> out;
    std::function<void(const QString &)> err;
    std::function<int()> width;
};

// True when the arguments (the program's name first) name --summary, --csv
// or --force before a "--": then run() answers, wrong arguments included.
bool isRequested(const QStringList &arguments);

// Every long option of the program, without its dashes: the summary's and
// --help and --version, for the guess at a mistyped one (optionguess.h).
QStringList optionNames();

// The lines telling a mistyped option and the one most likely meant, or
// the plain mistake when `meant` is empty, for standard error.
QString mistakeText(const QString &mistake, const QString &meant);

// Does what the arguments ask and returns the exit code: 0 when the folder
// was read (files skipped or not), 1 when the folder cannot be read, the
// CSV cannot be written or standard output cannot take the table, 2 for
// wrong arguments. `native` holds the same arguments as the system gave
// them (terminal.h), for the names of the folder and the file; empty, the
// text's UTF-8 is taken.
int run(const QStringList &arguments, const std::vector<std::string> &native, const Output &output);

// The lines --help gives the summary's options.
QString helpText();

// The parts of run(), for the tests and the benchmark.
struct Row {
    QString file; // the log's name in the folder
    Run run;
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

// The people ahead in a run: every people with the highest total, several
// on a tie, none when all seven totals are the same (as in a run without
// a single answer).
std::vector<int> leaders(const Totals &totals);

QString table(const Report &report);
QByteArray csv(const Report &report);

// The text as a terminal shows it in one line: control characters, line
// and paragraph separators and invisible format characters become visible
// signs (U+2400 …, U+FFFD). What a log's name may hold is left as it is.
QString visible(QStringView text);
// Columns a terminal gives the text: 2 for the wide East Asian characters,
// 0 for combining marks, 1 for the rest.
int displayWidth(QStringView text);

} // namespace summary
