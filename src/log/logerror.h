// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The words a person reads for whatever the log's files and folders meet:
// the run making and writing its log, the summary reading a folder of logs
// and writing its CSV. One table for all of them (logerror.cpp), in
// Russian, lower case and without a full stop, to stand inside a sentence:
// "на диске нет места".
//
// The system's own words are taken only where they are Russian, whatever
// the locale: read in the code page they come in, and left out when they
// hold a Latin letter (the system's English under the C locale, or another
// language), so that a Russian sentence never carries «Permission denied».

#include "log/logfile.h"

#include <QString>

namespace logfile {

// What was being done when the error came, for the words that tell it.
enum class Where {
    Writing, // making or writing a file: the log, the summary's CSV
    ReadingFolder, // opening or listing the folder the summary reads
    ReadingFile, // one log of that folder
};

// `folderKnown`: the current folder's own path could be had (for a log
// whose folder is gone).
QString reasonFor(const Error &error, Where where, bool folderKnown = true);

} // namespace logfile
