// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the program answers from its command line before any window exists:
// --help, --version and the summary of a folder's logs (summary/summary.h).
// They are answered on standard output, without a display, so that a
// terminal, a script or a man page generator can ask them. Every other
// argument is ignored, as the program reads nothing else at start-up.

#include <QString>
#include <QStringList>

#include <optional>

namespace commandline {

enum class Request { Start, Help, Version, Summary, Mistyped };

// What the arguments (the program's name first, as in argv) ask for. Unknown
// options and other words change nothing, but for one that looks like a
// slip in typing one of the program's options (optionguess.h), which is
// refused; --version wins over --help, both over --summary, --csv and
// --force, and these over a mistyped option.
Request parse(const QStringList &arguments);

// The first mistyped option before "--" and the one it most likely meant,
// in that order, or nothing.
QStringList mistypedOption(const QStringList &arguments);

QString helpText();
QString versionText();

// Answers --help, --version or the summary and returns the exit code the
// program ends with; returns nothing when the program is to start.
std::optional<int> answer(int argc, char *argv[]);

} // namespace commandline
