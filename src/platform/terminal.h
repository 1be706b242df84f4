// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Standard output and standard error as the command line's answers use
// them, and the arguments as the system hands them over: the text in the
// encoding the terminal expects, a write that says when it failed, the
// terminal's width. One file per system: terminal_posix.cpp, terminal_win.cpp.

#include <QString>

#include <string>
#include <vector>

namespace terminal {

enum class Stream { Out, Err };

// Writes all of `text` to the stream, flushed: in the locale's encoding on
// POSIX systems (UTF-8 where the locale's is plain ASCII); on Windows in
// UTF-16 to a console, UTF-8 when redirected. A program of the windows
// subsystem has no console of its own: without a redirection it writes to
// the console of the command prompt it was started from. False, with
// `code` the system's error (errno, GetLastError()), when the stream
// cannot take it (a full disk, a closed pipe).
bool write(Stream stream, const QString &text, int &code);

// True for the error a write gets when the program reading the stream has
// closed its end of the pipe.
bool isClosedPipe(int code);

// The columns of the terminal standard output goes to: the terminal's own
// answer, else a number in COLUMNS, else 80. 0 when standard output is no
// terminal (a pipe, a file): then every line is as long as it needs.
int outputWidth();

struct Argument {
    QString text; // as shown and compared
    // As the system's calls take it: on POSIX systems the bytes as given,
    // whatever their encoding; on Windows UTF-8 of the UTF-16 argument.
    std::string native;
};

// A line --help adds on this system, or nothing: on Windows, how to type
// the program in cmd and PowerShell so that they wait for its answer.
QString helpLine();

// The program's arguments, its name first.
std::vector<Argument> arguments(int argc, char *argv[]);

// A name the system gave (a file's in a folder): on POSIX systems UTF-8
// where its bytes are UTF-8, else the locale's encoding; on Windows UTF-8.
QString nameText(std::string_view native);

} // namespace terminal
