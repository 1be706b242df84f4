// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The logs of one folder as the operating system hands them out, read only:
// every entry whose name ends in ".log" is looked at where it lies, without
// following a link (a symbolic link or, on Windows, a reparse point is
// reported, never opened), and only a plain file is opened and read; a
// folder, a pipe or a device under such a name is reported and left alone.
// Nothing in the folder is created, changed or locked. The files are
// opened next to the folder's own handle on POSIX systems, so a folder
// renamed or swapped while it is read cannot lead elsewhere.
//
// One file per system, chosen by the build: logfolder_posix.cpp and
// logfolder_win.cpp. No Qt here, like the log's own file layer, whose
// table of the system's errors it shares (logfile_p.h).

#include "log/logfile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace logfolder {

// What reading a folder or a log can meet is the log's one error type;
// logerror.h has the words for it (Where::ReadingFolder, ReadingFile).
// Beside the system's answers: Problem::Link, Folder, Pipe and
// NotPlainFile for what stands under a log's name, TooBig for a file
// larger than the caller's limit.
using logfile::Error;
using logfile::Problem;

struct Entry {
    std::string name; // the entry's name in the folder, UTF-8 (on POSIX, its bytes as they are)
    Error error; // Problem::None when `bytes` holds the whole file
    std::string bytes;
    std::int64_t modified = 0; // when the file was last written: ms since 1970 (UTC), with `bytes`
};

// True for the names read: "<anything>.log", the extension in any case.
inline bool isLogName(std::string_view name)
{
    if (name.size() < 4 || name[name.size() - 4] != '.')
        return false;
    auto is = [&](std::size_t i, char c) { return name[i] == c || name[i] == char(c - 'a' + 'A'); };
    return is(name.size() - 3, 'l') && is(name.size() - 2, 'o') && is(name.size() - 1, 'g');
}

// Calls visit() once for every entry of `folder` (UTF-8) that isLogName()
// takes, in the order the system lists them, with the file's bytes or the
// reason it was not read; a file larger than maxSize is not read. Returns
// false, with `error` telling why, when the folder itself cannot be read.
bool readLogs(
    const std::string &folder, std::size_t maxSize, const std::function<void(Entry &&)> &visit, Error &error);

// True for a name readNamedLogs() looks for: one entry's own, not a path.
inline bool isEntryName(std::string_view name, std::string_view separators)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of(separators) == name.npos
        && name.find('\0') == name.npos;
}

// An entry of a folder's listing, as the folder tells it without opening
// it: enough to see that what stands under the name has changed.
struct Listed {
    std::string name; // as in Entry
    std::int64_t size = -1; // bytes; -1 when the folder did not tell
    std::int64_t modified = 0; // the last write, ns since 1970 (UTC), as fine as the system keeps it
};

// The entries of `folder` whose names isLogName() takes, in the order the
// system lists them; nothing is opened, and a link is looked at, not
// followed. False, with `error` telling why, when the folder itself cannot
// be read.
bool listLogs(const std::string &folder, std::vector<Listed> &logs, Error &error);

// Reads the entries `names` of `folder` (as a listing gave them) the way
// readLogs() reads each, calling visit() once per name in the order given;
// an entry gone meanwhile comes with Problem::NotFound, a name that is not
// a log's or not one entry of the folder with Problem::BadName. A reader
// that watches a folder reads again only what changed. False, with
// `error`, when the folder itself cannot be read.
bool readNamedLogs(const std::string &folder, const std::vector<std::string> &names, std::size_t maxSize,
    const std::function<void(Entry &&)> &visit, Error &error);

} // namespace logfolder
