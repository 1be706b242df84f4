// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file the program writes, on Windows. A reparse point (a symbolic link,
// a junction) is seen by its attributes; a link the system follows without
// saying so (Wine follows the POSIX links of its folders) by the path the
// opened file really has. A device name ("nul.csv", "COM1.csv") opens a
// device, which is no disk file and refused as such.

#include "log/outputfile.h"

#include "log/logfile_p.h"
#include "log/logfolder.h"
#include "platform/widetext_win.h"

#include <random>
#include <utility>

#include <windows.h>

namespace outputfile {
namespace {

using logfile::Error;
using logfile::Problem;
using logfile::System;
using widetext::fromWide;
using widetext::toWide;

// Decides whether a path may be written to and puts bytes there. check() and write() split the
// path into a Target, then test its name, its folder and the entry itself, stopping at the first
// refusal, whose reason is left in `error`. write() goes on to fill a new temporary file in the
// target's own folder, flushes and closes it, and only then moves it to the wanted name, so a
// failure halfway leaves an earlier file as it was. Handle closes what a step opened, whichever
// way the step ends.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    Handle() = default;
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { close(); }
    // The member is reset before CloseHandle's result is known, so the destructor after an
    // explicit close() does not close twice. With nothing open it returns true.
    bool close() { return h == INVALID_HANDLE_VALUE || CloseHandle(std::exchange(h, INVALID_HANDLE_VALUE)); }
};

std::size_t lastSeparator(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    // "C:name" is the name in drive C's current folder.
    if (slash == std::string_view::npos && path.size() >= 2 && path[1] == ':')
        return 1;
    return slash;
}

struct Target {
    std::wstring folder; // as typed, "." for the current one
    std::wstring path; // the entry itself
    std::string name; // UTF-8
};

Target targetOf(const std::string &path)
{
    Target target;
    const std::size_t separator = lastSeparator(path);
    target.name = std::string(entryName(path));
    if (separator == std::string::npos) {
        target.folder = L".";
    } else {
        // The root keeps its separator, a drive its colon.
        const std::size_t end = separator == 0 || path[separator] == ':' || (separator == 2 && path[1] == ':')
            ? separator + 1
            : separator;
        target.folder = toWide(std::string_view(path).substr(0, end));
    }
    target.path = toWide(path);
    return target;
}

// The path of an open file with links resolved, or an empty string when it cannot be had; callers
// must test for that.
std::wstring finalPath(HANDLE h)
{
    std::wstring path(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(h, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED);
    // On success the length leaves out the closing NUL; when the buffer is too small it is the
    // size needed. A length at or above the buffer's size therefore means the path did not fit.
    if (length == 0 || length >= path.size())
        return {};
    path.resize(length);
    // Only a root comes with a separator at its end: "\\?\C:\" becomes "\\?\C:", which is what
    // realPlaceOf() gets when it cuts a file's path before its last separator.
    while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

// Ignores case, so "Out.CSV" typed for a file stored as "out.csv" is not taken for a link.
bool sameText(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// Where the file behind `h` really lies differs from where it was named:
// a link the system followed without a word.
Problem realPlaceOf(HANDLE h, const Target &target)
{
    const std::wstring file = finalPath(h);
    const std::size_t slash = file.find_last_of(L"\\/");
    if (file.empty() || slash == std::wstring::npos)
        return Problem::None;
    const std::wstring realName = file.substr(slash + 1);
    // Tested before the place is compared, so a link that ends at a log is reported as LogName and
    // not as Link.
    if (logfolder::isLogName(fromWide(realName.c_str(), int(realName.size()))))
        return Problem::LogName;
    Handle folder;
    // Opened without FILE_FLAG_OPEN_REPARSE_POINT: links within the folder's path are followed
    // here just as they were for the file, so they do not count as a difference.
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder.
    folder.h = CreateFileW(target.folder.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder.h == INVALID_HANDLE_VALUE)
        return Problem::None;
    const std::wstring here = finalPath(folder.h);
    if (here.empty())
        return Problem::None;
    if (!sameText(file.substr(0, slash), here) || !sameText(realName, toWide(target.name)))
        return Problem::Link;
    return Problem::None;
}

// What stands under the target, looked at without following a reparse
// point: nothing, or a plain disk file that may be replaced (`there`).
bool lookAt(const Target &target, Existing existing, bool &there, Error &error)
{
    there = false;
    const DWORD attributes = GetFileAttributesW(target.path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        // Here the folder part is missing. ERROR_FILE_NOT_FOUND means that just the entry is
        // missing, which is fine for a file about to be made.
        if (code == ERROR_PATH_NOT_FOUND) {
            error = System::problem(Problem::NotFound, int(code));
            return false;
        }
        if (code != ERROR_FILE_NOT_FOUND) {
            error = System::errorFor(int(code));
            return false;
        }
        // Listed but not to be looked at: a link to nowhere the system
        // follows (Wine).
        WIN32_FIND_DATAW found {};
        HANDLE search = FindFirstFileW(target.path.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return true;
        FindClose(search);
        error = System::problem(Problem::Link, 0);
        return false;
    }
    there = true;
    Problem p = Problem::None;
    // The link test comes first because a junction carries the directory attribute too and would
    // otherwise be reported as a folder.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        p = Problem::Link;
    else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        p = Problem::Folder;
    if (p == Problem::None) {
        Handle file;
        // Asks for attributes only and shares everything, so a file that another program has open
        // can still be examined.
        file.h = CreateFileW(target.path.c_str(), FILE_READ_ATTRIBUTES,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file.h == INVALID_HANDLE_VALUE) {
            error = System::errorFor(int(GetLastError()));
            return false;
        }
        const DWORD type = GetFileType(file.h);
        if (type == FILE_TYPE_PIPE)
            p = Problem::Pipe;
        else if (type != FILE_TYPE_DISK)
            p = Problem::NotPlainFile;
        else
            p = realPlaceOf(file.h, target);
    }
    // Comes last, so that a link, folder or device is named as such even when existing files are
    // refused.
    if (p == Problem::None && existing == Existing::Refuse)
        p = Problem::Exists;
    if (p != Problem::None) {
        error = System::problem(p, 0);
        return false;
    }
    return true;
}

bool checkName(const Target &target, Error &error)
{
    const std::string &name = target.name;
    // The length 8 is given because the list begins with NUL, which would otherwise end it at
    // once. The colon of "C:a.csv" is already cut off with the folder; one left in the name, as in
    // "a.csv:b", is refused.
    if (name.empty() || name == "." || name == ".."
        || name.find_first_of(std::string_view("\0:*?\"<>|", 8)) != std::string::npos) {
        error = System::problem(Problem::BadName, 0);
        return false;
    }
    if (logfolder::isLogName(name)) {
        error = System::problem(Problem::LogName, 0);
        return false;
    }
    return true;
}

bool checkFolder(const Target &target, Error &error)
{
    const DWORD attributes = GetFileAttributesW(target.folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // When the entry exists but is no folder, the call succeeded and GetLastError() says
        // nothing about it, so ERROR_DIRECTORY stands in.
        const DWORD code = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : DWORD(ERROR_DIRECTORY);
        error = System::errorFor(int(code));
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_DIRECTORY)
            error.problem = Problem::NotFound;
        return false;
    }
    return true;
}

std::wstring inFolder(const Target &target, const std::wstring &name)
{
    const std::wstring &folder = target.folder;
    if (folder == L".")
        return name;
    const wchar_t last = folder.back();
    // "C:" must be joined without a backslash: "C:x" lies in the drive's current folder, "C:\x" in
    // its root.
    return last == L'\\' || last == L'/' || last == L':' ? folder + name : folder + L'\\' + name;
}

// CREATE_NEW makes and claims the name in one step. A taken name leads to another random one, up
// to 64 tries; a different error ends the search at once. Share mode 0 keeps others from opening
// the file while it is written.
bool createTemporary(const Target &target, std::wstring &path, Handle &file, Error &error)
{
    std::random_device random;
    for (int attempt = 0; attempt < 64; ++attempt) {
        wchar_t suffix[16];
        swprintf(suffix, 16, L"%08x", unsigned(random()));
        path = inFolder(target, std::wstring(L".kvarelin-") + suffix + L".tmp");
        file.h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file.h != INVALID_HANDLE_VALUE)
            return true;
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
            error = System::errorFor(int(code));
            return false;
        }
    }
    error = System::problem(Problem::NameKeepsChanging, 0);
    return false;
}

} // namespace

// The result points into `path` and lives no longer than its bytes. A path ending in a separator
// gives an empty name, which checkName() refuses.
std::string_view entryName(std::string_view path)
{
    const std::size_t separator = lastSeparator(path);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

bool check(const std::string &path, Existing existing, Error &error)
{
    error = {};
    const Target target = targetOf(path);
    bool there = false;
    return checkName(target, error) && checkFolder(target, error) && lookAt(target, existing, there, error);
}

bool write(const std::string &path, std::string_view bytes, Existing existing, Error &error)
{
    error = {};
    const Target target = targetOf(path);
    bool there = false;
    if (!checkName(target, error) || !checkFolder(target, error) || !lookAt(target, existing, there, error))
        return false;

    std::wstring temporary;
    bool placed = false;
    {
        Handle file;
        // Leaves before the DeleteFileW below, since the last name tried belongs to a file not
        // made here.
        if (!createTemporary(target, temporary, file, error))
            return false;
        bool written
            = System::writeAll(reinterpret_cast<std::intptr_t>(file.h), bytes.data(), bytes.size(), error);
        // The bytes must be on the disk before the move, or a power cut could leave the final name
        // on an incomplete file.
        if (written && !FlushFileBuffers(file.h)) {
            error = System::errorFor(int(GetLastError()));
            written = false;
        }
        // Closing comes before the move, which would fail on a file held open with share mode 0.
        // close() stands first in the condition so that it runs after a failed write too, while
        // the earlier error is kept.
        if (!file.close() && written) {
            error = System::errorFor(int(GetLastError()));
            written = false;
        }
        // With Replace the target is looked at again, as it may have become a link or folder
        // during the writing. With Refuse the move itself finds a taken name.
        if (written && (existing == Existing::Refuse || lookAt(target, existing, there, error))) {
            // Without MOVEFILE_REPLACE_EXISTING the move fails on any name
            // taken meanwhile; with it, it replaces the entry, a link as a
            // link.
            const DWORD flags
                = MOVEFILE_WRITE_THROUGH | (existing == Existing::Replace ? MOVEFILE_REPLACE_EXISTING : 0);
            placed = MoveFileExW(temporary.c_str(), target.path.c_str(), flags) != 0;
            if (!placed) {
                const DWORD code = GetLastError();
                error = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS
                    ? System::problem(Problem::Exists, 0)
                    : System::errorFor(int(code));
            }
        }
    }
    // Reached after a failed write, flush, close, second look or move; the temporary file is
    // removed in each case.
    if (!placed)
        DeleteFileW(temporary.c_str());
    return placed;
}

} // namespace outputfile
