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
//
// The parts: arguments.h reads the command line, report.h the folder,
// columns.h says what a row shows, table.h and csv.h show it,
// terminaltext.h makes a name fit for a terminal.

#include "log/logfile.h"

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

} // namespace summary
