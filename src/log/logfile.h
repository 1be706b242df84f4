// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The log's file as the operating system sees it: made as one safe step in
// the current folder, locked for the whole run, written, synced to the disk
// and, after a failed write, cut back to its last whole line. It uses no Qt,
// so it can be built and tried on its own. What is the same on every system
// is logfile.cpp's; logfile_posix.cpp and logfile_win.cpp hold the rest.
//
// The log is always a file this run has just made: an existing file is
// never opened for writing. Whatever plain file stands under the log's name
// (an earlier log, an empty file, a second name of a file elsewhere) is
// renamed to "<stem>.1.log", "<stem>.2.log", …, the number after the kept
// ones, and the log is then created under the name exclusively (O_CREAT |
// O_EXCL, CREATE_NEW).
// A link, a folder, a named pipe or a device under the name refuses the run;
// nothing is opened through a link, and nothing is waited for. A name that
// changes while the start looks at it makes the start try again, a bounded
// number of times.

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
    NotFound, // the file, or the folder it was looked for in, is not there
    NotFolder, // what should be a folder is something else
    Access,
    NoSpace,
    Quota,
    ReadOnly,
    NameTooLong,
    TooBig, // a file size limit
    Io,
    TooManyFiles,
    NoMemory,
    Busy, // the file or the disk is in use in a way that forbids the change
    Stale, // a network or removable disk has lost the file
    Corrupt, // the file system needs checking
    Network, // the network disk cannot be reached
    NotSupported, // the file system cannot do what the log needs
    TooManyLinks,
    Interrupted, // a signal broke off a call that cannot be repeated
    NameKeepsChanging, // the start tried again and again; the name never held still
    NoKeptNumber, // every number an earlier log could be kept under is taken
    Internal, // a fault of the program itself (a bad handle, a bad argument)
    Other, // see systemText
    // What a file the summary writes meets (outputfile.h):
    Exists, // a file stands under the name and was not to be replaced
    LogName, // the name, or the name a link under it leads to, is a log's ("….log")
    ReaderGone, // the program reading standard output has closed its end
};

// Everything the log's files and folders can meet, the run's and the
// summary's alike; logerror.h has the words for it.
struct Error {
    Problem problem = Problem::None;
    int code = 0; // errno, or GetLastError() on Windows
    // The system's own words for code, in systemEncoding (the code page of
    // the locale on POSIX systems; UTF-8 on Windows).
    std::string systemText;
    std::string systemEncoding;
};

class File {
public:
    File() = default;
    File(File &&other) noexcept;
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;
    ~File(); // closes without reporting

    // Makes `name` (UTF-8, one entry of the current folder, never a path)
    // a new log, as described at the top. On success the file is new, empty,
    // locked and open for writing; `kept` (when given) receives the name
    // what stood under `name` was moved to, or stays empty. On failure
    // returns a closed File, `error` tells why, and no file has been opened
    // for writing.
    static File openNew(std::string_view name, Error &error, std::string *kept = nullptr);

    bool isOpen() const { return m_handle != -1; }

    // Writes all of it at the end of what was written so far.
    bool write(const char *data, std::size_t size, Error &error);
    // Hands what was written to the disk itself (fdatasync where the system
    // has it, else fsync; FlushFileBuffers on Windows).
    bool sync(Error &error);
    // Cuts the file back to its first `size` bytes; later writes follow them.
    bool truncate(std::uint64_t size, Error &error);
    // Closes, releasing the lock; reports an error the system gives on close.
    bool close(Error &error);

private:
    friend struct System;
    std::intptr_t m_handle = -1; // a file descriptor, or a Windows HANDLE
};

// The error the system's last failed call left (errno, GetLastError()),
// with its problem and the system's words: for a file written through
// another library (the summary's CSV), right after the call that failed;
// clearSystemError() before it, so that a failure of the library's own
// leaves code 0 rather than an older error.
Error lastSystemError();
void clearSystemError();

// The name an earlier log is kept under: "<stem>.<n>.log" for "<stem>.log"
// (the number goes before the last extension, or at the end without one).
std::string keptName(std::string_view name, unsigned n);

// The number of `entry` as a kept name of `name` ("a.7.log" for "a.log"
// gives 7), or 0 when it is none: digits only, no leading zero.
unsigned keptNumber(std::string_view name, std::string_view entry);

// Earlier logs of one name that are kept before giving up.
constexpr unsigned MaxKept = 100000;

// An error for a system error code (errno, GetLastError()), with its
// problem and the system's own words.
Error systemError(int code);

// True for a name openNew() takes: not empty, not "." or "..", and free of
// / \ : and NUL, so it can only be one entry of the current folder.
bool isPlainName(std::string_view name);

// Makes a write past a file size limit or into a pipe without a reader come
// back as an error instead of ending the program with SIGXFSZ or SIGPIPE.
// Process-wide; prepareProcess() and openNew() call it. Windows has neither
// signal.
void ignoreWriteSignals();

// A few descriptors (handles on Windows) held from start-up. When opening
// the log fails because the process has none left, openNew() hands them
// back, so that the window system can still show the box that says so (on
// X11 every new window needs one for its shared memory; without one Qt
// waits for ever). keepSpareDescriptors() takes them again where they were
// handed back and returns how many are held.
constexpr int SpareDescriptors = 8;
int keepSpareDescriptors();
void releaseSpareDescriptors();

// Called once at the program's start, before any window: ignores the write
// signals and keeps the spare descriptors.
void prepareProcess();

} // namespace logfile
