// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The folder the program was started in, where every test log goes (the
// working folder), and whether the tester will find the logs there later.
// Windows' Explorer opens a zip like a folder, and a double click on
// kvarelin.exe inside it runs a copy unpacked into
// %TEMP%\Temp1_<zip name>\…, which Windows throws away later, logs and all;
// so does everything in the temporary folder. The results dialog cannot say
// where the log went, so the program tells the tester before any run
// begins, once, when it starts.
//
// On Linux and macOS the program says nothing: it comes as a package or a
// build, no archive tool runs it from a copy, and a tester who starts it in
// /tmp from a terminal has chosen that folder (the project's own scripts
// run it in such folders on purpose).

#include <QString>

namespace startfolder {

enum class Kind {
    Kept, // the logs stay where the program writes them
    Temporary, // inside the system's temporary folder
    ZipCopy, // the copy Explorer unpacks a zip's program into
};

struct Place {
    Kind kind = Kind::Kept;
    QString archive; // the zip's file name, for a ZipCopy
};

// How FOLDER stands, by Windows' rules for paths (letters of any case,
// \ or / between the names), to the system's temporary folder TEMPORARY
// (empty when unknown). A folder with a name that Explorer gives the copy of
// a zip, Temp<n>_<name>.zip, is a ZipCopy wherever it lies.
Place classify(const QString &folder, const QString &temporary);

// Where the working folder stands (the system's half: startfolder_win.cpp,
// startfolder_other.cpp).
Place ofWorkingFolder();

// What the program tells the tester about a place, in Russian; empty for
// Kind::Kept.
QString warning(const Place &place);
QString warningCaption();

// Shows the warning for the working folder, if it has one, in a message
// box over the main window. The program's entry calls it once the main
// window is shown.
void warnIfLost();

// What to do when the folder takes no files, as each system's user knows
// it: on Windows that is the unpacked download's folder (started by a
// double click), so the words differ. A paragraph of its own: it starts
// with a line break.
QString advice();

} // namespace startfolder
