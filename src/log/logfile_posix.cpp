// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The log's file on Linux, macOS and the other POSIX systems.

#include "log/logfile.h"
#include "log/logfile_p.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <stdio.h> // renameat2 (glibc), renamex_np (macOS)
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logfile {

namespace {

// Codes that not every system has are left out where they are missing.
constexpr Meaning posixMeanings[] = {
    { EWOULDBLOCK, Problem::Locked },
    { EAGAIN, Problem::Locked },
    { EDEADLK, Problem::Locked },
    { EACCES, Problem::Access },
    { EPERM, Problem::Access },
    { ENOSPC, Problem::NoSpace },
    { EDQUOT, Problem::Quota },
    { EROFS, Problem::ReadOnly },
    { ENOENT, Problem::NotFound },
    { ENOTDIR, Problem::NotFolder },
    { EISDIR, Problem::Folder },
    { ENOTEMPTY, Problem::Folder },
    { ELOOP, Problem::Link },
    { ENXIO, Problem::NotPlainFile },
    { ENODEV, Problem::NotPlainFile },
    { ESPIPE, Problem::NotPlainFile },
    { EPIPE, Problem::Pipe },
    { ENAMETOOLONG, Problem::NameTooLong },
    { EFBIG, Problem::TooBig },
    { EOVERFLOW, Problem::TooBig },
    { EIO, Problem::Io },
    { EMFILE, Problem::TooManyFiles },
    { ENFILE, Problem::TooManyFiles },
    { ENOMEM, Problem::NoMemory },
    { ENOBUFS, Problem::NoMemory },
    { EINVAL, Problem::BadName },
    { EILSEQ, Problem::BadName },
    { EBUSY, Problem::Busy },
    { ETXTBSY, Problem::Busy },
    { ESTALE, Problem::Stale },
#ifdef EUCLEAN
    { EUCLEAN, Problem::Corrupt },
#endif
    { ETIMEDOUT, Problem::Network },
    { ENOTCONN, Problem::Network },
    { EHOSTUNREACH, Problem::Network },
    { ENETDOWN, Problem::Network },
    { ENETUNREACH, Problem::Network },
    { ECONNRESET, Problem::Network },
    { ECONNABORTED, Problem::Network },
    { ENOLINK, Problem::Network },
#ifdef EHOSTDOWN
    { EHOSTDOWN, Problem::Network },
#endif
#ifdef EREMOTEIO
    { EREMOTEIO, Problem::Network },
#endif
#ifdef ECOMM
    { ECOMM, Problem::Network },
#endif
    { EOPNOTSUPP, Problem::NotSupported },
    { ENOTSUP, Problem::NotSupported },
    { ENOSYS, Problem::NotSupported },
    { ENOLCK, Problem::NotSupported },
    { EXDEV, Problem::NotSupported },
    { EMLINK, Problem::TooManyLinks },
    { EEXIST, Problem::NameKeepsChanging },
    { EINTR, Problem::Interrupted },
    { EBADF, Problem::Internal },
    { EFAULT, Problem::Internal },
    { EDESTADDRREQ, Problem::Internal },
};

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Never waits: a named pipe without a reader, or a lock held elsewhere,
// answers at once. O_NONBLOCK is cleared once the log is the run's.
constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Takes a lock without waiting. A file system without locks (some network
// shares) leaves the file unlocked rather than the tester without a run.
Step lock(int fd, Error &error)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Step::Done;
    const int code = errno;
    if (code == EWOULDBLOCK || code == EAGAIN) {
        error = System::problem(Problem::Locked, code);
        return Step::Taken;
    }
    if (code == ENOLCK || code == EOPNOTSUPP || code == EINVAL)
        return Step::Done;
    error = System::errorFor(code);
    return Step::Failed;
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
    // A file system without hard links: only a program other than this one
    // could slip in between the look and the rename.
    struct stat st { };
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from, to) == 0;
}

int spare[SpareDescriptors] = { -1, -1, -1, -1, -1, -1, -1, -1 };

} // namespace

Error lastSystemError()
{
    return System::errorFor(errno);
}

void clearSystemError()
{
    errno = 0;
}

std::span<const Meaning> System::meanings()
{
    return posixMeanings;
}

void System::describe(int code, Error &error)
{
    // In the locale's language and code page; the caller decodes it.
    error.systemText = std::strerror(code);
    error.systemEncoding = ::nl_langinfo(CODESET);
}

Step System::create(const std::string &name, File &made, Error &error)
{
    handle(made) = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | OpenFlags, 0666);
    const int fd = int(handle(made));
    if (fd == -1) {
        if (errno == EEXIST)
            return Step::Taken;
        error = errorFor(errno);
        return Step::Failed;
    }
    // Another copy of the program that looks at the name just now may hold
    // the new file's lock for a moment, and move it aside: then the name
    // belongs to someone else, and the start begins again.
    const Step locked = lock(fd, error);
    if (locked == Step::Failed)
        return locked;
    struct stat opened {
    }, named {};
    if (locked == Step::Taken || ::fstat(fd, &opened) != 0 || ::lstat(name.c_str(), &named) != 0
        || !sameFile(opened, named)) {
        made = File();
        return Step::Changed;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        error = errorFor(errno);
        return Step::Failed;
    }
    return Step::Done;
}

Step System::lockExisting(const std::string &name, File &held, Error &error)
{
    // Whatever is not a plain file is refused before it is opened: a device
    // might do something merely by being opened.
    struct stat named { };
    if (::lstat(name.c_str(), &named) != 0) {
        if (errno == ENOENT)
            return Step::Changed;
        error = errorFor(errno);
        return Step::Failed;
    }
    if (const Problem p = System::kindOfMode(named.st_mode); p != Problem::None) {
        error = problem(p, 0);
        return Step::Failed;
    }
    // Opened for reading only, to learn whether another copy is writing it.
    handle(held) = ::open(name.c_str(), O_RDONLY | OpenFlags);
    const int fd = int(handle(held));
    if (fd == -1) {
        // Gone, or something else put in its place since the look.
        const int code = errno;
        if (code == ENOENT || code == ELOOP || code == EMLINK || code == ENXIO || code == EISDIR)
            return Step::Changed;
        error = errorFor(code);
        return Step::Failed;
    }
    struct stat opened { };
    if (::fstat(fd, &opened) != 0 || !sameFile(opened, named))
        return Step::Changed;
    const Step locked = lock(fd, error);
    return locked == Step::Taken ? Step::Failed : locked;
}

Step System::moveAside(const std::string &name, const File &, const std::string &target, Error &error)
{
    if (renameNoReplace(name.c_str(), target.c_str()))
        return Step::Done;
    if (errno == EEXIST)
        return Step::Taken;
    if (errno == ENOENT)
        return Step::Changed;
    error = errorFor(errno);
    return Step::Failed;
}

Step System::probe(const std::string &name, Error &error)
{
    // lstat, not stat: a link to nowhere holds its name as much as a file.
    struct stat st { };
    if (::lstat(name.c_str(), &st) == 0)
        return Step::Taken;
    if (errno == ENOENT)
        return Step::Done;
    error = errorFor(errno);
    return Step::Failed;
}

bool System::roomToOpen(Error &error)
{
    // The log, the look at an earlier one, the folder read once, and one
    // for the next window (on X11 its shared memory comes as a descriptor).
    constexpr int Needed = 4;
    int probes[Needed];
    int opened = 0;
    int code = 0;
    for (; opened < Needed; ++opened) {
        probes[opened] = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (probes[opened] == -1) {
            code = errno;
            break;
        }
    }
    for (int i = 0; i < opened; ++i)
        ::close(probes[i]);
    if (code == EMFILE || code == ENFILE) {
        error = errorFor(code);
        return false;
    }
    return true;
}

bool System::listFolder(const std::function<void(std::string_view)> &take, Error &error)
{
    DIR *folder = ::opendir(".");
    if (!folder) {
        error = errorFor(errno);
        return false;
    }
    while (const dirent *entry = ::readdir(folder))
        take(entry->d_name);
    ::closedir(folder);
    return true;
}

bool File::write(const char *data, std::size_t size, Error &error)
{
    return System::writeAll(m_handle, data, size, error);
}

Problem System::kindOfMode(unsigned long mode)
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

bool System::writeAll(std::intptr_t handle, const char *data, std::size_t size, Error &error)
{
    while (size > 0) {
        const ssize_t written = ::write(int(handle), data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = System::errorFor(errno);
            return false;
        }
        if (written == 0) {
            error = System::errorFor(ENOSPC);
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
    const int synced = ::fsync(int(m_handle));
#elif defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    // The log only grows: its data and its size are what must be on the
    // disk, not its times.
    const int synced = ::fdatasync(int(m_handle));
#else
    const int synced = ::fsync(int(m_handle));
#endif
    if (synced != 0) {
        // A file system that cannot sync (EINVAL) has nothing to wait for.
        if (errno == EINVAL || errno == EROFS)
            return true;
        error = System::errorFor(errno);
        return false;
    }
    return true;
}

bool File::truncate(std::uint64_t size, Error &error)
{
    if (::ftruncate(int(m_handle), off_t(size)) != 0 || ::lseek(int(m_handle), off_t(size), SEEK_SET) == -1) {
        error = System::errorFor(errno);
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
        error = System::errorFor(errno);
        return false;
    }
    return true;
}

void ignoreWriteSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

int keepSpareDescriptors()
{
    int held = 0;
    for (int &fd : spare) {
        if (fd == -1)
            fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd == -1)
            fd = ::open(".", O_RDONLY | O_CLOEXEC);
        held += fd != -1;
    }
    return held;
}

void releaseSpareDescriptors()
{
    for (int &fd : spare) {
        if (fd != -1)
            ::close(std::exchange(fd, -1));
    }
}

} // namespace logfile
