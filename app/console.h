// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The terminal the program answers --help, --version and --summary on.
// On Windows a program of the windows subsystem has no console of its own
// and gets its arguments in the ANSI code page: console_win.cpp attaches to
// the console of the command prompt it was started from and takes the
// arguments from the command line in UTF-16. Elsewhere (console_other.cpp)
// these are standard output, standard error and argv.

#include <QString>
#include <QStringList>

namespace console {

// The arguments as typed, the program's name first.
QStringList arguments(int argc, char *argv[]);

// Standard output and standard error: UTF-8 into a pipe or a file, the
// text itself into a Windows console, so that Cyrillic shows whatever its
// code page.
void writeOut(const QString &text);
void writeErr(const QString &text);

} // namespace console
