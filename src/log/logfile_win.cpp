// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The log's file on Windows. The run's lock is the share mode of its handle:
// others may read the log (a tester looking at it in an editor) but not
// write it, and a second copy of the program, which asks for a handle that
// shares no writing, is refused for as long as this one holds its own.

#include "log/logfile.h"
#include "log/logfile_p.h"

#include "platform/widetext_win.h"

#include <cstring>
#include <utility>

#include <windows.h>

namespace logfile {

namespace {

using widetext::fromWide;
using widetext::toWide;

constexpr Meaning windowsMeanings[] = {
    { ERROR_SHARING_VIOLATION, Problem::Locked },
    { ERROR_LOCK_VIOLATION, Problem::Locked },
    { ERROR_DRIVE_LOCKED, Problem::Locked },
    { ERROR_ACCESS_DENIED, Problem::Access },
    { ERROR_PRIVILEGE_NOT_HELD, Problem::Access },
    { ERROR_NETWORK_ACCESS_DENIED, Problem::Access },
    { ERROR_INVALID_ACCESS, Problem::Access },
    { ERROR_DISK_FULL, Problem::NoSpace },
    { ERROR_HANDLE_DISK_FULL, Problem::NoSpace },
    { 1295, Problem::Quota }, // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack
    { ERROR_WRITE_PROTECT, Problem::ReadOnly },
    { ERROR_PATH_NOT_FOUND, Problem::NotFound },
    { ERROR_FILE_NOT_FOUND, Problem::NotFound },
    { ERROR_DIRECTORY, Problem::NotFolder },
    { ERROR_DIR_NOT_EMPTY, Problem::Folder },
    { ERROR_CANT_RESOLVE_FILENAME, Problem::Link },
    { ERROR_FILENAME_EXCED_RANGE, Problem::NameTooLong },
    { ERROR_BUFFER_OVERFLOW, Problem::NameTooLong },
    { ERROR_INVALID_NAME, Problem::BadName },
    { ERROR_BAD_PATHNAME, Problem::BadName },
    { ERROR_FILE_TOO_LARGE, Problem::TooBig },
    { ERROR_TOO_MANY_OPEN_FILES, Problem::TooManyFiles },
    { ERROR_NOT_ENOUGH_MEMORY, Problem::NoMemory },
    { ERROR_OUTOFMEMORY, Problem::NoMemory },
    { ERROR_NO_SYSTEM_RESOURCES, Problem::NoMemory },
    { ERROR_WORKING_SET_QUOTA, Problem::NoMemory },
    { ERROR_CRC, Problem::Io },
    { ERROR_IO_DEVICE, Problem::Io },
    { ERROR_GEN_FAILURE, Problem::Io },
    { ERROR_SEEK, Problem::Io },
    { ERROR_SECTOR_NOT_FOUND, Problem::Io },
    { ERROR_WRITE_FAULT, Problem::Io },
    { ERROR_READ_FAULT, Problem::Io },
    { ERROR_NOT_READY, Problem::Io },
    { ERROR_USER_MAPPED_FILE, Problem::Busy },
    { ERROR_DELETE_PENDING, Problem::Busy },
    { ERROR_BUSY, Problem::Busy },
    { ERROR_FILE_INVALID, Problem::Stale },
    { ERROR_DEV_NOT_EXIST, Problem::Stale },
    { ERROR_FILE_CORRUPT, Problem::Corrupt },
    { ERROR_DISK_CORRUPT, Problem::Corrupt },
    { ERROR_NETNAME_DELETED, Problem::Network },
    { ERROR_BAD_NETPATH, Problem::Network },
    { ERROR_BAD_NET_NAME, Problem::Network },
    { ERROR_UNEXP_NET_ERR, Problem::Network },
    { ERROR_SEM_TIMEOUT, Problem::Network },
    { ERROR_NETWORK_UNREACHABLE, Problem::Network },
    { ERROR_NOT_SUPPORTED, Problem::NotSupported },
    { ERROR_INVALID_FUNCTION, Problem::NotSupported },
    { ERROR_NOT_SAME_DEVICE, Problem::NotSupported },
    { ERROR_TOO_MANY_LINKS, Problem::TooManyLinks },
    { ERROR_FILE_EXISTS, Problem::NameKeepsChanging },
    { ERROR_ALREADY_EXISTS, Problem::NameKeepsChanging },
    { ERROR_OPERATION_ABORTED, Problem::Interrupted },
    { ERROR_INVALID_HANDLE, Problem::Internal },
    { ERROR_INVALID_PARAMETER, Problem::Internal },
};

HANDLE toHandle(std::intptr_t h)
{
    return reinterpret_cast<HANDLE>(h);
}

// Why CreateFileW refused with `code`: Windows says "access denied" for a
// folder in the way, so the name's attributes tell the real reason.
Error openError(const std::wstring &name, DWORD code)
{
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return System::problem(Problem::Link, int(code));
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return System::problem(Problem::Folder, int(code));
    }
    return System::errorFor(int(code));
}

std::wstring finalPath(HANDLE h)
{
    std::wstring path(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(h, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED);
    if (length == 0 || length >= path.size())
        return {};
    path.resize(length);
    return path;
}

// True when the opened file lies in the current folder itself. A link that
// the system followed without saying so (Wine follows the POSIX links of
// the folder it runs in, and reports no reparse point) ends elsewhere.
// Where the system cannot tell, the other checks have to do.
bool inCurrentFolder(HANDLE h)
{
    const std::wstring file = finalPath(h);
    const std::size_t slash = file.find_last_of(L"\\/");
    if (file.empty() || slash == std::wstring::npos)
        return true;
    HANDLE folder
        = CreateFileW(L".", FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return true;
    const std::wstring here = finalPath(folder);
    CloseHandle(folder);
    if (here.empty())
        return true;
    return CompareStringOrdinal(file.c_str(), int(slash), here.c_str(), int(here.size()), TRUE) == CSTR_EQUAL;
}

// Anything but a plain file on the disk of the current folder: a reparse
// point (a symbolic link or a junction), a folder, a device, a pipe, or a
// file the system reached through a link it did not report.
Problem kindOf(HANDLE h)
{
    const DWORD type = GetFileType(h);
    if (type == FILE_TYPE_PIPE)
        return Problem::Pipe;
    if (type != FILE_TYPE_DISK)
        return Problem::NotPlainFile;
    BY_HANDLE_FILE_INFORMATION info {};
    if (!GetFileInformationByHandle(h, &info))
        return Problem::Other;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return Problem::Link;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Problem::Folder;
    if (!inCurrentFolder(h))
        return Problem::Link;
    return Problem::None;
}

// Renames the file behind `h` to `target` in the same folder, never over an
// existing file. False with ERROR_ALREADY_EXISTS when the name is taken.
bool renameHandle(HANDLE h, const std::wstring &name, const std::wstring &target)
{
    const std::size_t bytes = sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t);
    std::string buffer(bytes, '\0');
    auto *info = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(target.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, target.c_str(), target.size() * sizeof(wchar_t));
    if (SetFileInformationByHandle(h, FileRenameInfo, info, DWORD(bytes)))
        return true;
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)
        return false;
    // Where the rename through the handle is not offered, the name is used;
    // the share mode keeps any other writer away meanwhile.
    return MoveFileExW(name.c_str(), target.c_str(), 0) != 0;
}

HANDLE spare[SpareDescriptors] = {};

} // namespace

Error lastSystemError()
{
    return System::errorFor(int(GetLastError()));
}

void clearSystemError()
{
    SetLastError(0);
}

std::span<const Meaning> System::meanings()
{
    return windowsMeanings;
}

void System::describe(int code, Error &error)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        DWORD(code), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    if (length > 0 && text) {
        error.systemText = fromWide(text, int(length));
        error.systemEncoding = "UTF-8";
    }
    LocalFree(text);
}

Step System::create(const std::string &name, File &made, Error &error)
{
    const std::wstring wide = toWide(name);
    HANDLE h
        = CreateFileW(wide.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_DELETE,
            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A folder in the way gives "access denied"; whatever stands there
        // is for the next step to name.
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS || code == ERROR_SHARING_VIOLATION
            || (code == ERROR_ACCESS_DENIED && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES))
            return Step::Taken;
        error = errorFor(int(code));
        return Step::Failed;
    }
    handle(made) = reinterpret_cast<std::intptr_t>(h);
    if (const Problem p = kindOf(h); p != Problem::None) {
        error = problem(p, ERROR_ACCESS_DENIED);
        return Step::Failed;
    }
    return Step::Done;
}

Step System::lockExisting(const std::string &name, File &held, Error &error)
{
    // DELETE for the move aside, no writing; sharing no writing, so that a
    // copy of the program writing it refuses this handle.
    const std::wstring wide = toWide(name);
    HANDLE h = CreateFileW(wide.c_str(), DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND) {
            error = openError(wide, code);
            return Step::Failed;
        }
        // Listed in the folder but not to be opened: a link to nowhere
        // that the system follows (Wine), unless it is so at one attempt
        // only, and then a race. Not listed: it went away.
        WIN32_FIND_DATAW found {};
        HANDLE search = FindFirstFileW(wide.c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            error = problem(Problem::Link, int(code));
        }
        return Step::Changed;
    }
    handle(held) = reinterpret_cast<std::intptr_t>(h);
    if (const Problem p = kindOf(h); p != Problem::None) {
        error = problem(p, ERROR_ACCESS_DENIED);
        return Step::Failed;
    }
    return Step::Done;
}

Step System::moveAside(const std::string &name, const File &held, const std::string &target, Error &error)
{
    if (renameHandle(toHandle(handle(held)), toWide(name), toWide(target)))
        return Step::Done;
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)
        return Step::Taken;
    if (code == ERROR_FILE_NOT_FOUND)
        return Step::Changed;
    error = errorFor(int(code));
    return Step::Failed;
}

Step System::probe(const std::string &name, Error &error)
{
    // GetFileAttributesW does not follow a symbolic link or a junction: it
    // gives the link's own attributes, so a link to nowhere holds its name.
    if (GetFileAttributesW(toWide(name).c_str()) != INVALID_FILE_ATTRIBUTES)
        return Step::Taken;
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND)
        return Step::Done;
    // Something stands there that may not be looked at (a file the system
    // holds open without sharing): taken all the same.
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED)
        return Step::Taken;
    error = errorFor(int(code));
    return Step::Failed;
}

// Handles are not counted out to a process the way POSIX descriptors are;
// running out of them shows as ERROR_TOO_MANY_OPEN_FILES from the open.
bool System::roomToOpen(Error &)
{
    return true;
}

bool System::listFolder(const std::function<void(std::string_view)> &take, Error &error)
{
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileW(L"*", &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND)
            return true;
        error = errorFor(int(code));
        return false;
    }
    do
        take(fromWide(found.cFileName, int(wcslen(found.cFileName))));
    while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

bool File::write(const char *data, std::size_t size, Error &error)
{
    return System::writeAll(m_handle, data, size, error);
}

bool System::writeAll(std::intptr_t handle, const char *data, std::size_t size, Error &error)
{
    while (size > 0) {
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : DWORD(size);
        DWORD written = 0;
        if (!WriteFile(toHandle(handle), data, chunk, &written, nullptr)) {
            error = System::errorFor(int(GetLastError()));
            return false;
        }
        if (written == 0) {
            error = System::problem(Problem::NoSpace, ERROR_DISK_FULL);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool File::sync(Error &error)
{
    if (!FlushFileBuffers(toHandle(m_handle))) {
        error = System::errorFor(int(GetLastError()));
        return false;
    }
    return true;
}

bool File::truncate(std::uint64_t size, Error &error)
{
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(size);
    if (!SetFilePointerEx(toHandle(m_handle), at, nullptr, FILE_BEGIN) || !SetEndOfFile(toHandle(m_handle))) {
        error = System::errorFor(int(GetLastError()));
        return false;
    }
    return true;
}

bool File::close(Error &error)
{
    if (m_handle == -1)
        return true;
    if (!CloseHandle(toHandle(std::exchange(m_handle, -1)))) {
        error = System::errorFor(int(GetLastError()));
        return false;
    }
    return true;
}

void ignoreWriteSignals() { }

int keepSpareDescriptors()
{
    int held = 0;
    for (HANDLE &h : spare) {
        if (!h)
            h = CreateFileW(
                L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            h = nullptr;
        held += h != nullptr;
    }
    return held;
}

void releaseSpareDescriptors()
{
    for (HANDLE &h : spare) {
        if (h)
            CloseHandle(std::exchange(h, nullptr));
    }
}

} // namespace logfile
