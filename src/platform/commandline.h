// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's own options, --help and --version, read and answered as
// text; app/main.cpp decides what the command line asks for (these, the
// summary of a folder's logs, or the window) and writes the answer on
// standard output, without a display, so that a terminal, a script or a
// man page generator can ask. Every other argument is ignored, as the
// program reads nothing else at start-up.

#include <QString>
#include <QStringList>

namespace commandline {

enum class Request { Start, Help, Version };

// What the arguments (the program's name first, as in argv) ask of these
// two options. Unknown options and other words change nothing; --version
// wins over --help.
Request parse(const QStringList &arguments);

// The help: the usage lines (the program's own, then `moreUsage`, one
// line each, as "kvarelin …"), what the program is, its options, then
// `moreOptions` (the summary's block of lines) and the closing words.
QString helpText(const QStringList &moreUsage, const QString &moreOptions);
QString versionText();

// The long names of these two options, without their dashes.
QStringList optionNames();

// The first argument before "--" that looks like a slip in typing one of
// `options` (long names without their dashes; optionguess.h), and the
// option meant, in that order; empty when there is none. main.cpp refuses
// such an argument instead of opening the window.
QStringList mistypedOption(const QStringList &arguments, const QStringList &options);

} // namespace commandline
