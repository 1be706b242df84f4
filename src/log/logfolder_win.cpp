// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/logfolder.h"

#include "log/logfile_p.h"

#include "platform/widetext_win.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <functional>

namespace logfolder {
namespace {

using widetext::fromWide;
using widetext::toWide;

// The log's own table of the system's errors, with what these codes mean
// for a folder being read: a network path that is not there is a folder
// that is not there, and a file the system cannot reach through its
// reparse point is a link.
Error errorFor(DWORD code)
{
    Error error = logfile::System::errorFor(int(code));
    switch (code) {
    case ERROR_BAD_NETPATH:
        error.problem = Problem::NotFound;
        break;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
        error.problem = Problem::Link;
        break;
    default:
        break;
    }
    return error;
}

Error problemOf(DWORD attributes)
{
    Error error;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        error.problem = Problem::Link;
    else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        error.problem = Problem::Folder;
    return error;
}

// The folder's full path in the form that takes every name as it stands
// ("\\?\C:\…\"), so that no part of it is read as a device such as NUL.
std::wstring basePath(const std::string &folder)
{
    const std::wstring given = toWide(folder.empty() ? std::string_view(".") : std::string_view(folder));
    const DWORD size = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return given;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(given.c_str(), size, full.data(), nullptr));
    if (!full.empty() && full.back() != L'\\')
        full += L'\\';
    if (full.rfind(L"\\\\?\\", 0) == 0)
        return full;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

// Opens the entry itself, never what a reparse point under the name leads
// to, with every sharing mode: a log another copy of the program is writing
// is read as far as it has got, and nobody is kept from the file.
void readOne(const std::wstring &path, std::size_t maxSize, Entry &entry)
{
    Handle file;
    file.h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file.h == INVALID_HANDLE_VALUE) {
        entry.error = errorFor(GetLastError());
        return;
    }
    const DWORD type = GetFileType(file.h);
    if (type != FILE_TYPE_DISK) {
        entry.error.problem = type == FILE_TYPE_PIPE ? Problem::Pipe : Problem::NotPlainFile;
        return;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file.h, &info)) {
        entry.error = errorFor(GetLastError());
        return;
    }
    entry.error = problemOf(info.dwFileAttributes);
    if (entry.error.problem != Problem::None)
        return;
    const std::uint64_t size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // FILETIME counts 100 ns from 1601; whole seconds, as on POSIX systems.
    const std::uint64_t written
        = (std::uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    entry.modified = (std::int64_t(written / 10000000) - 11644473600LL) * 1000;
    if (size > maxSize) {
        entry.error.problem = Problem::TooBig;
        return;
    }
    // One byte more than allowed shows a file that grew meanwhile.
    entry.bytes.resize(maxSize + 1 < size + 4096 ? maxSize + 1 : std::size_t(size) + 4096);
    std::size_t got = 0;
    for (;;) {
        if (got == entry.bytes.size()) {
            if (got > maxSize)
                break;
            entry.bytes.resize(maxSize + 1);
        }
        DWORD n = 0;
        if (!ReadFile(file.h, entry.bytes.data() + got, DWORD(entry.bytes.size() - got), &n, nullptr)) {
            entry.error = errorFor(GetLastError());
            entry.bytes.clear();
            return;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxSize) {
        entry.error.problem = Problem::TooBig;
        entry.bytes.clear();
        return;
    }
    entry.bytes.resize(got);
}

// Whether `base` (basePath()) is a folder that can be read.
bool isFolder(const std::wstring &base, Error &error)
{
    // The folder itself is asked about without its last backslash, but a
    // drive's root keeps it ("\\?\C:\").
    const std::wstring self
        = base.size() > 3 && base[base.size() - 2] != L':' ? base.substr(0, base.size() - 1) : base;
    const DWORD attributes = GetFileAttributesW(self.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        error = errorFor(code);
        if (code == ERROR_INVALID_NAME)
            error.problem = Problem::NotFound;
        return false;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = errorFor(ERROR_DIRECTORY);
        return false;
    }
    return true;
}

// Calls take() with the name of every entry of the folder `base` that
// isLogName() takes, and with what the listing says of it.
bool listFolder(const std::wstring &base,
    const std::function<void(std::string &&, const WIN32_FIND_DATAW &)> &take, Error &error)
{
    WIN32_FIND_DATAW data;
    HANDLE find
        = FindFirstFileExW((base + L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES)
            return true;
        error = errorFor(code);
        return false;
    }
    do {
        std::string name = fromWide(data.cFileName, int(wcslen(data.cFileName)));
        if (isLogName(name))
            take(std::move(name), data);
    } while (FindNextFileW(find, &data));
    const DWORD code = GetLastError();
    FindClose(find);
    if (code != ERROR_NO_MORE_FILES) {
        error = errorFor(code);
        return false;
    }
    return true;
}

} // namespace

bool readLogs(
    const std::string &folder, std::size_t maxSize, const std::function<void(Entry &&)> &visit, Error &error)
{
    const std::wstring base = basePath(folder);
    if (!isFolder(base, error))
        return false;
    return listFolder(
        base,
        [&](std::string &&name, const WIN32_FIND_DATAW &data) {
            Entry entry;
            entry.name = std::move(name);
            entry.error = problemOf(data.dwFileAttributes);
            if (entry.error.problem == Problem::None)
                readOne(base + data.cFileName, maxSize, entry);
            visit(std::move(entry));
        },
        error);
}

bool listLogs(const std::string &folder, std::vector<Listed> &logs, Error &error)
{
    logs.clear();
    const std::wstring base = basePath(folder);
    if (!isFolder(base, error))
        return false;
    return listFolder(
        base,
        [&](std::string &&name, const WIN32_FIND_DATAW &data) {
            Listed listed;
            listed.name = std::move(name);
            listed.size = std::int64_t((std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
            // FILETIME counts 100 ns from 1601.
            const std::uint64_t written = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32)
                | data.ftLastWriteTime.dwLowDateTime;
            listed.modified = (std::int64_t(written) - 116444736000000000LL) * 100;
            logs.push_back(std::move(listed));
        },
        error);
}

bool readNamedLogs(const std::string &folder, const std::vector<std::string> &names, std::size_t maxSize,
    const std::function<void(Entry &&)> &visit, Error &error)
{
    const std::wstring base = basePath(folder);
    if (!isFolder(base, error))
        return false;
    for (const std::string &name : names) {
        Entry entry;
        entry.name = name;
        // One entry of this folder, never a path that leads elsewhere.
        // A colon would name a stream of a file rather than an entry.
        if (!isLogName(name) || !isEntryName(name, "/\\:")) {
            entry.error.problem = Problem::BadName;
        } else {
            const std::wstring path = base + toWide(name);
            const DWORD attributes = GetFileAttributesW(path.c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES)
                entry.error = errorFor(GetLastError());
            else
                entry.error = problemOf(attributes);
            if (entry.error.problem == Problem::None)
                readOne(path, maxSize, entry);
        }
        visit(std::move(entry));
    }
    return true;
}

} // namespace logfolder
