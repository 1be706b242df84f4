// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/logfile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h> // renameat2 (glibc), renamex_np (macOS)
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace logfile {

namespace {

// How many times openNew() starts over when another copy of the program
// changes the file between two of its steps.
constexpr int Attempts = 8;
// Earlier logs of one name that are kept before giving up.
constexpr unsigned MaxKept = 100000;

} // namespace

std::string keptName(std::string_view name, unsigned n)
{
    const std::size_t dot = std::min(name.rfind('.'), name.size());
    std::string kept(name.substr(0, dot));
    kept += '.';
    kept += std::to_string(n);
    kept += name.substr(dot);
    return kept;
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

File::File(File &&other) noexcept
    : m_handle(std::exchange(other.m_handle, -1))
{
}

File &File::operator=(File &&other) noexcept
{
    if (this != &other) {
        Error ignored;
        close(ignored);
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

File::~File()
{
    Error ignored;
    close(ignored);
}

#ifdef _WIN32

namespace {

std::string fromWide(const wchar_t *text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring toWide(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(std::size_t(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size);
    return out;
}

Error errorFor(DWORD code)
{
    Error error;
    error.code = int(code);
    switch (code) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        error.problem = Problem::Locked;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        error.problem = Problem::Access;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        error.problem = Problem::NoSpace;
        break;
    case 1295: // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack
        error.problem = Problem::Quota;
        break;
    case ERROR_WRITE_PROTECT:
        error.problem = Problem::ReadOnly;
        break;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_DIRECTORY:
        error.problem = Problem::NoFolder;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        error.problem = Problem::NameTooLong;
        break;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        error.problem = Problem::BadName;
        break;
    case ERROR_FILE_TOO_LARGE:
        error.problem = Problem::TooBig;
        break;
    case ERROR_TOO_MANY_OPEN_FILES:
        error.problem = Problem::TooManyFiles;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        error.problem = Problem::NoMemory;
        break;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE:
        error.problem = Problem::Io;
        break;
    default:
        error.problem = Problem::Other;
        break;
    }
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    if (length > 0 && text) {
        error.systemText = fromWide(text, int(length));
        while (!error.systemText.empty()
            && (error.systemText.back() == '\n' || error.systemText.back() == '\r'
                || error.systemText.back() == ' ' || error.systemText.back() == '.'))
            error.systemText.pop_back();
    }
    LocalFree(text);
    return error;
}

Error lastError()
{
    return errorFor(GetLastError());
}

Error problem(Problem p, DWORD code)
{
    Error error = errorFor(code);
    error.problem = p;
    return error;
}

HANDLE toHandle(std::intptr_t h)
{
    return reinterpret_cast<HANDLE>(h);
}

// Write access to make the log; DELETE too where an earlier log may have to
// be moved aside through its own handle (a handle with DELETE would keep
// readers out, so the run's own handle has none). Others may read the log
// (a tester looking at it in an editor) but not write it: a second copy of
// the program is refused by the share mode for as long as this one holds
// the handle.
HANDLE openHandle(const std::wstring &name, DWORD disposition, bool toMove)
{
    return CreateFileW(name.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES | (toMove ? DELETE : 0),
        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, disposition,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Why CreateFileW refused with `code`: Windows says "access denied" for a
// folder in the way, so the name's attributes tell the real reason.
Error openError(const std::wstring &name, DWORD code)
{
    if (code == ERROR_ACCESS_DENIED || code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) {
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
                return problem(Problem::Link, code);
            if (attributes & FILE_ATTRIBUTE_DIRECTORY)
                return problem(Problem::Folder, code);
        }
    }
    return errorFor(code);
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

// Anything but a plain file on the disk: a reparse point (a symbolic link or
// a junction), a folder, a device, a pipe.
Problem kindOf(HANDLE h, BY_HANDLE_FILE_INFORMATION &info)
{
    const DWORD type = GetFileType(h);
    if (type == FILE_TYPE_PIPE)
        return Problem::Pipe;
    if (type != FILE_TYPE_DISK)
        return Problem::NotPlainFile;
    if (!GetFileInformationByHandle(h, &info))
        return Problem::Other;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return Problem::Link;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Problem::Folder;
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

// The checks every handle of the log passes: a plain file on the disk, in
// the current folder itself.
Error checkOpened(HANDLE h, BY_HANDLE_FILE_INFORMATION &info)
{
    if (const Problem p = kindOf(h, info); p != Problem::None)
        return problem(p, ERROR_ACCESS_DENIED);
    if (!inCurrentFolder(h))
        return problem(Problem::Link, ERROR_ACCESS_DENIED);
    return {};
}

} // namespace

File File::openNew(std::string_view name, Error &error, std::string *kept)
{
    error = {};
    if (kept)
        kept->clear();
    if (!isPlainName(name)) {
        error = problem(Problem::BadName, ERROR_INVALID_NAME);
        return {};
    }
    const std::wstring wide = toWide(name);
    bool vanished = false; // the name was there, and then it was not
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        File old;
        // An existing file first, so that nothing is ever made through a
        // name that leads elsewhere; a new one only where there is none.
        HANDLE h = openHandle(wide, OPEN_EXISTING, true);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (code != ERROR_FILE_NOT_FOUND) {
                error = openError(wide, code);
                return {};
            }
            h = openHandle(wide, CREATE_NEW, true);
            if (h == INVALID_HANDLE_VALUE) {
                const DWORD made = GetLastError();
                if (made == ERROR_FILE_EXISTS || made == ERROR_ALREADY_EXISTS) {
                    vanished = true;
                    continue;
                }
                error = openError(wide, made);
                return {};
            }
        }
        old.m_handle = reinterpret_cast<std::intptr_t>(h);
        BY_HANDLE_FILE_INFORMATION info {};
        if (error = checkOpened(h, info); error.problem != Problem::None)
            return {};
        const bool empty = info.nFileSizeHigh == 0 && info.nFileSizeLow == 0;
        if (empty && info.nNumberOfLinks == 1) {
            // Taken as it is, through a handle without DELETE. Between the
            // two another copy may take it (then it is found locked) or
            // write to it (then it is looked at again).
            old = File();
            HANDLE run = openHandle(wide, OPEN_EXISTING, false);
            if (run == INVALID_HANDLE_VALUE) {
                const DWORD code = GetLastError();
                if (code == ERROR_FILE_NOT_FOUND)
                    continue;
                error = openError(wide, code);
                return {};
            }
            File taken;
            taken.m_handle = reinterpret_cast<std::intptr_t>(run);
            if (error = checkOpened(run, info); error.problem != Problem::None)
                return {};
            if (info.nFileSizeHigh != 0 || info.nFileSizeLow != 0 || info.nNumberOfLinks != 1)
                continue;
            return taken;
        }

        // An earlier log, or a file with other names too: it keeps its
        // bytes under a name of its own, and the run gets a new file.
        std::string aside;
        bool moved = false;
        for (unsigned n = 1; n <= MaxKept && !moved; ++n) {
            aside = keptName(name, n);
            if (GetFileAttributesW(toWide(aside).c_str()) != INVALID_FILE_ATTRIBUTES)
                continue;
            moved = renameHandle(h, wide, toWide(aside));
            if (!moved) {
                const DWORD code = GetLastError();
                if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) {
                    error = errorFor(code);
                    return {};
                }
            }
        }
        if (!moved) {
            error = problem(Problem::Other, ERROR_FILE_EXISTS);
            return {};
        }
        HANDLE fresh = openHandle(wide, CREATE_NEW, false);
        if (fresh == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS || code == ERROR_SHARING_VIOLATION)
                continue; // another copy made it first; it will be found locked
            error = errorFor(code);
            return {};
        }
        File made;
        made.m_handle = reinterpret_cast<std::intptr_t>(fresh);
        if (error = checkOpened(fresh, info); error.problem != Problem::None)
            return {};
        if (kept)
            *kept = aside;
        return made;
    }
    // A name that says it exists but cannot be opened is a link to nowhere.
    error = vanished ? problem(Problem::Link, ERROR_FILE_NOT_FOUND)
                     : problem(Problem::Locked, ERROR_SHARING_VIOLATION);
    return {};
}

bool File::write(const char *data, std::size_t size, Error &error)
{
    while (size > 0) {
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : DWORD(size);
        DWORD written = 0;
        if (!WriteFile(toHandle(m_handle), data, chunk, &written, nullptr)) {
            error = lastError();
            return false;
        }
        if (written == 0) {
            error = problem(Problem::NoSpace, ERROR_DISK_FULL);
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
        error = lastError();
        return false;
    }
    return true;
}

bool File::truncate(std::uint64_t size, Error &error)
{
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(size);
    if (!SetFilePointerEx(toHandle(m_handle), at, nullptr, FILE_BEGIN) || !SetEndOfFile(toHandle(m_handle))) {
        error = lastError();
        return false;
    }
    return true;
}

bool File::close(Error &error)
{
    if (m_handle == -1)
        return true;
    const bool closed = CloseHandle(toHandle(std::exchange(m_handle, -1))) != 0;
    if (!closed)
        error = lastError();
    return closed;
}

void ignoreWriteSignals() { }

#else // POSIX

namespace {

Error errorFor(int code)
{
    Error error;
    error.code = code;
    switch (code) {
    case EWOULDBLOCK:
        error.problem = Problem::Locked;
        break;
    case EACCES:
    case EPERM:
        error.problem = Problem::Access;
        break;
    case ENOSPC:
        error.problem = Problem::NoSpace;
        break;
#ifdef EDQUOT
    case EDQUOT:
        error.problem = Problem::Quota;
        break;
#endif
    case EROFS:
        error.problem = Problem::ReadOnly;
        break;
    case ENOENT:
    case ENOTDIR:
        error.problem = Problem::NoFolder;
        break;
    case EISDIR:
        error.problem = Problem::Folder;
        break;
    case ELOOP:
        error.problem = Problem::Link;
        break;
    case ENXIO:
    case ENODEV:
        error.problem = Problem::NotPlainFile;
        break;
    case ENAMETOOLONG:
        error.problem = Problem::NameTooLong;
        break;
    case EFBIG:
        error.problem = Problem::TooBig;
        break;
    case EIO:
        error.problem = Problem::Io;
        break;
    case EMFILE:
    case ENFILE:
        error.problem = Problem::TooManyFiles;
        break;
    case ENOMEM:
        error.problem = Problem::NoMemory;
        break;
    case EINVAL:
    case EILSEQ:
        error.problem = Problem::BadName;
        break;
    default:
        error.problem = Problem::Other;
        break;
    }
    error.systemText = std::strerror(code);
    return error;
}

Error problem(Problem p, int code)
{
    Error error = errorFor(code);
    error.problem = p;
    return error;
}

// What stands under a name, when it is not a plain file.
Problem kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Problem::None;
    if (S_ISLNK(mode))
        return Problem::Link;
    if (S_ISDIR(mode))
        return Problem::Folder;
    if (S_ISFIFO(mode))
        return Problem::Pipe;
    return Problem::NotPlainFile;
}

// Opening refused: O_NOFOLLOW gives ELOOP for a link (EMLINK on FreeBSD),
// O_NONBLOCK gives ENXIO for a pipe without a reader; what is really there
// tells the tester more than the number.
Error openError(const char *name, int code)
{
    struct stat st { };
    if (::lstat(name, &st) == 0) {
        if (const Problem p = kindOf(st.st_mode); p != Problem::None)
            return problem(p, code);
    }
    return errorFor(code);
}

constexpr int OpenFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Takes the run's lock without waiting. A file system without locks (some
// network shares) leaves the file unlocked rather than the tester without
// a run.
bool lock(int fd, Error &error)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    const int code = errno;
    if (code == EWOULDBLOCK || code == EAGAIN) {
        error = problem(Problem::Locked, code);
        return false;
    }
    if (code == ENOLCK || code == EOPNOTSUPP || code == EINVAL)
        return true;
    error = errorFor(code);
    return false;
}

// Done with the checks: later writes may wait for the disk like any other.
bool clearNonBlocking(int fd, Error &error)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        error = errorFor(errno);
        return false;
    }
    return true;
}

// Renames `from` to `to` unless `to` exists. False with errno EEXIST when it
// does.
bool renameNoReplace(const char *from, const char *to)
{
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
#elif defined(__APPLE__) && defined(RENAME_EXCL)
    if (::renamex_np(from, to, RENAME_EXCL) == 0)
        return true;
    if (errno != ENOTSUP && errno != EINVAL)
        return false;
#endif
    // A second name that fails when taken, then the first one dropped.
    if (::link(from, to) == 0) {
        ::unlink(from);
        return true;
    }
    if (errno == EEXIST)
        return false;
    // A file system without hard links: the lock keeps other copies of the
    // program away, so only another kind of program could slip in between.
    struct stat st { };
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from, to) == 0;
}

} // namespace

File File::openNew(std::string_view name, Error &error, std::string *kept)
{
    ignoreWriteSignals();
    error = {};
    if (kept)
        kept->clear();
    if (!isPlainName(name)) {
        error = problem(Problem::BadName, EINVAL);
        return {};
    }
    const std::string path(name);
    const char *const n = path.c_str();
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // Whatever is not a plain file is refused before it is opened: a
        // device might do something merely by being opened.
        struct stat st { };
        if (::lstat(n, &st) == 0) {
            if (const Problem p = kindOf(st.st_mode); p != Problem::None) {
                error = problem(p, p == Problem::Folder ? EISDIR : EINVAL);
                return {};
            }
        } else if (errno != ENOENT) {
            error = errorFor(errno);
            return {};
        }

        File old;
        old.m_handle = ::open(n, OpenFlags | O_CREAT, 0666);
        if (old.m_handle == -1) {
            error = openError(n, errno);
            return {};
        }
        const int fd = int(old.m_handle);
        // Checked again on what was opened: the name may have changed since.
        if (::fstat(fd, &st) != 0) {
            error = errorFor(errno);
            return {};
        }
        if (const Problem p = kindOf(st.st_mode); p != Problem::None) {
            error = problem(p, EINVAL);
            return {};
        }
        if (!lock(fd, error))
            return {};
        // Another copy may have moved this file aside between the open and
        // the lock: then the name belongs to a newer file, and that is the
        // one to try.
        struct stat named { };
        if (::fstat(fd, &st) != 0 || ::lstat(n, &named) != 0 || named.st_dev != st.st_dev
            || named.st_ino != st.st_ino)
            continue;
        if (st.st_size == 0 && st.st_nlink == 1) {
            if (!clearNonBlocking(fd, error))
                return {};
            return old;
        }

        // An earlier log, or a file with other names too (a hard link to
        // something elsewhere): it keeps its bytes under a name of its own,
        // and the run gets a new file. Only the holder of the lock moves it.
        std::string aside;
        bool moved = false;
        for (unsigned k = 1; k <= MaxKept && !moved; ++k) {
            aside = keptName(name, k);
            moved = renameNoReplace(n, aside.c_str());
            if (!moved && errno != EEXIST) {
                error = errorFor(errno);
                return {};
            }
        }
        if (!moved) {
            error = problem(Problem::Other, EEXIST);
            return {};
        }
        File made;
        made.m_handle = ::open(n, OpenFlags | O_CREAT | O_EXCL, 0666);
        if (made.m_handle == -1) {
            if (errno == EEXIST)
                continue; // another copy made it first; it will be found locked
            error = openError(n, errno);
            return {};
        }
        if (!lock(int(made.m_handle), error) || !clearNonBlocking(int(made.m_handle), error))
            return {};
        if (kept)
            *kept = aside;
        return made;
    }
    error = problem(Problem::Locked, EWOULDBLOCK);
    return {};
}

bool File::write(const char *data, std::size_t size, Error &error)
{
    while (size > 0) {
        const ssize_t written = ::write(int(m_handle), data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errorFor(errno);
            return false;
        }
        if (written == 0) {
            error = errorFor(ENOSPC);
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

bool File::sync(Error &error)
{
#if defined(__APPLE__) && defined(F_FULLFSYNC)
    // On macOS fsync stops at the drive's cache; F_FULLFSYNC goes through it.
    if (::fcntl(int(m_handle), F_FULLFSYNC) == 0)
        return true;
#endif
    if (::fsync(int(m_handle)) != 0) {
        // A file system that cannot sync (EINVAL) has nothing to wait for.
        if (errno == EINVAL || errno == EROFS)
            return true;
        error = errorFor(errno);
        return false;
    }
    return true;
}

bool File::truncate(std::uint64_t size, Error &error)
{
    if (::ftruncate(int(m_handle), off_t(size)) != 0 || ::lseek(int(m_handle), off_t(size), SEEK_SET) == -1) {
        error = errorFor(errno);
        return false;
    }
    return true;
}

bool File::close(Error &error)
{
    if (m_handle == -1)
        return true;
    // The descriptor is gone whatever close() says, so it is never retried.
    if (::close(int(std::exchange(m_handle, -1))) != 0 && errno != EINTR) {
        error = errorFor(errno);
        return false;
    }
    return true;
}

void ignoreWriteSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

#endif

} // namespace logfile
