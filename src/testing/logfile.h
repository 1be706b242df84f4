// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The log's file as the operating system sees it: opened as one safe step in
// the current folder, locked for the whole run, written, synced to the disk
// and, after a failed write, cut back to its last whole line. This is the
// only place where the log's handling differs between Windows and POSIX
// systems. It uses no Qt, so it can be built and tried on its own.
//
// Opening never follows a link (a symbolic link, or a reparse point on
// Windows, under the log's name is refused), never blocks (a named pipe is
// refused at once instead of waiting for a reader), takes nothing but a
// plain file, and locks it before anything else happens. An earlier log
// under the same name is never truncated: it is renamed to the first free
// "<stem>.1.log", "<stem>.2.log", … and a new file is made under the name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace logfile {

enum class Problem {
    None,
    BadName, // not one plain entry of the folder
    Link, // a symbolic link or a reparse point stands under the name
    Folder, // a folder stands under the name
    Pipe, // a named pipe stands under the name
    NotPlainFile, // a device, a socket or anything else that is no plain file
    Locked, // another program is writing it
    NoFolder, // the current folder is gone
    Access,
    NoSpace,
    Quota,
    ReadOnly,
    NameTooLong,
    TooBig, // a file size limit
    Io,
    TooManyFiles,
    NoMemory,
    Other, // see systemText
};

struct Error {
    Problem problem = Problem::None;
    int code = 0; // errno, or GetLastError() on Windows
    std::string systemText; // the system's own words for code, UTF-8
};

class File {
public:
    File() = default;
    File(File &&other) noexcept;
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;
    ~File(); // closes without reporting

    // Opens `name` (UTF-8, one entry of the current folder, never a path)
    // for a new log, as described at the top. On success the file is empty,
    // locked and open for writing; `kept` (when given) receives the name an
    // earlier log was moved to, or stays empty. On failure returns a closed
    // File, `error` tells why, and nothing has been changed.
    static File openNew(std::string_view name, Error &error, std::string *kept = nullptr);

    bool isOpen() const { return m_handle != -1; }

    // Writes all of it at the end of what was written so far.
    bool write(const char *data, std::size_t size, Error &error);
    // Hands what was written to the disk itself (fsync, FlushFileBuffers).
    bool sync(Error &error);
    // Cuts the file back to its first `size` bytes; later writes follow them.
    bool truncate(std::uint64_t size, Error &error);
    // Closes, releasing the lock; reports an error the system gives on close.
    bool close(Error &error);

private:
    std::intptr_t m_handle = -1; // a file descriptor, or a Windows HANDLE
};

// The name an earlier log is kept under: "<stem>.<n>.log" for "<stem>.log"
// (the number goes before the last extension, or at the end without one).
std::string keptName(std::string_view name, unsigned n);

// True for a name openNew() takes: not empty, not "." or "..", and free of
// / \ : and NUL, so it can only be one entry of the current folder.
bool isPlainName(std::string_view name);

// Makes a write past a file size limit or into a pipe without a reader come
// back as an error instead of ending the program with SIGXFSZ or SIGPIPE.
// Process-wide; openNew() calls it. Windows has neither signal.
void ignoreWriteSignals();

} // namespace logfile
