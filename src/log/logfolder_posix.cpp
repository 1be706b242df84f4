// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/logfolder.h"

#include "log/logfile_p.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logfolder {
namespace {

// The log's own table of the system's errors, but a link met where the
// open refuses one is a link (FreeBSD answers O_NOFOLLOW with EMLINK).
Error errorFor(int code)
{
    Error error = logfile::System::errorFor(code);
    if (code == ELOOP || code == EMLINK)
        error.problem = Problem::Link;
    return error;
}

Error problemFor(mode_t mode)
{
    Error error;
    if (S_ISLNK(mode))
        error.problem = Problem::Link;
    else if (S_ISDIR(mode))
        error.problem = Problem::Folder;
    else if (S_ISFIFO(mode))
        error.problem = Problem::Pipe;
    else
        error.problem = Problem::NotPlainFile;
    return error;
}

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd != -1)
            ::close(fd);
    }
};

// What a listing's type says stands under a name, for an entry that is
// not a plain file; DT_UNKNOWN (a file system that does not say) is looked
// at with a stat instead.
Error problemForType(unsigned char type)
{
    Error error;
    if (type == DT_LNK)
        error.problem = Problem::Link;
    else if (type == DT_DIR)
        error.problem = Problem::Folder;
    else if (type == DT_FIFO)
        error.problem = Problem::Pipe;
    else
        error.problem = Problem::NotPlainFile;
    return error;
}

// Reads the plain file `name` of the folder `dir`. What stands under the
// name is looked at first without following a link, so that nothing but a
// plain file is ever opened (opening a device can have effects of its own):
// the listing's type where the file system gives one, else a stat. The open
// refuses a link put there in between, and the open file must be a plain
// file too (and, after a stat, the one looked at). `entry.bytes` may hold
// the bytes of the file before, to reuse its memory; they are left there
// when the file is not read.
void readOne(int dir, const char *name, unsigned char type, std::size_t maxSize, Entry &entry)
{
    struct stat seen;
    const bool looked = type == DT_UNKNOWN;
    if (looked) {
        if (::fstatat(dir, name, &seen, AT_SYMLINK_NOFOLLOW) != 0) {
            entry.error = errorFor(errno);
            return;
        }
        if (!S_ISREG(seen.st_mode)) {
            entry.error = problemFor(seen.st_mode);
            return;
        }
    } else if (type != DT_REG) {
        entry.error = problemForType(type);
        return;
    }
    Fd file;
    file.fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd == -1) {
        entry.error = errorFor(errno);
        return;
    }
    struct stat opened;
    if (::fstat(file.fd, &opened) != 0) {
        entry.error = errorFor(errno);
        return;
    }
    if (!S_ISREG(opened.st_mode)
        || (looked && (opened.st_ino != seen.st_ino || opened.st_dev != seen.st_dev))) {
        entry.error = S_ISREG(opened.st_mode) ? errorFor(ENOENT) : problemFor(opened.st_mode);
        return;
    }
    // Whole seconds are what every system keeps alike.
    entry.modified = std::int64_t(opened.st_mtime) * 1000;
    if (std::size_t(opened.st_size) > maxSize) {
        entry.error.problem = Problem::TooBig;
        return;
    }
    // One byte more than allowed shows a file that grew meanwhile.
    entry.bytes.resize(std::size_t(opened.st_size) + 1);
    std::size_t got = 0;
    while (got < entry.bytes.size()) {
        const ssize_t n = ::read(file.fd, entry.bytes.data() + got, entry.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            entry.error = errorFor(errno);
            entry.bytes.clear();
            return;
        }
        if (n == 0)
            break;
        got += std::size_t(n);
        if (got == entry.bytes.size() && got <= maxSize)
            entry.bytes.resize(std::min(maxSize + 1, got * 2));
    }
    if (got > maxSize) {
        entry.error.problem = Problem::TooBig;
        entry.bytes.clear();
        return;
    }
    entry.bytes.resize(got);
}

int openFolder(const std::string &folder, Error &error)
{
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir == -1)
        error = errorFor(errno);
    return dir;
}

// Calls take() for every entry of `listing` whose name isLogName() takes,
// in the order the system lists them; false, with `error`, when the
// listing breaks off.
bool forEachLog(DIR *listing, const std::function<void(const dirent &)> &take, Error &error)
{
    for (;;) {
        errno = 0;
        const dirent *item = ::readdir(listing);
        if (item == nullptr) {
            if (errno != 0) {
                error = errorFor(errno);
                return false;
            }
            return true;
        }
        if (isLogName(item->d_name))
            take(*item);
    }
}

} // namespace

bool readLogs(
    const std::string &folder, std::size_t maxSize, const std::function<void(Entry &&)> &visit, Error &error)
{
    const int dir = openFolder(folder, error);
    if (dir == -1)
        return false;
    // closedir() closes the listing's own descriptor; `dir` stays for openat.
    Fd dirHolder { dir };
    const int listed = ::dup(dir);
    DIR *listing = listed == -1 ? nullptr : ::fdopendir(listed);
    if (listing == nullptr) {
        error = errorFor(errno);
        if (listed != -1)
            ::close(listed);
        return false;
    }
    std::unique_ptr<DIR, int (*)(DIR *)> closer(listing, ::closedir);
    std::string buffer;
    return forEachLog(
        listing,
        [&](const dirent &item) {
            // One buffer for the bytes of every file, unless visit() keeps
            // them. It keeps the bytes of the file before, so that only what
            // a longer file needs is cleared.
            Entry entry;
            entry.bytes = std::move(buffer);
            entry.name = item.d_name;
            readOne(dir, item.d_name, item.d_type, maxSize, entry);
            if (entry.error.problem != Problem::None)
                entry.bytes.clear();
            visit(std::move(entry));
            buffer = std::move(entry.bytes);
        },
        error);
}

bool listLogs(const std::string &folder, std::vector<Listed> &logs, Error &error)
{
    logs.clear();
    std::unique_ptr<DIR, int (*)(DIR *)> listing(
        ::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!listing) {
        error = errorFor(errno);
        return false;
    }
    return forEachLog(
        listing.get(),
        [&](const dirent &item) {
            Listed listed;
            listed.name = item.d_name;
            struct stat seen;
            if (::fstatat(::dirfd(listing.get()), item.d_name, &seen, AT_SYMLINK_NOFOLLOW) == 0) {
                listed.size = std::int64_t(seen.st_size);
                listed.modified = std::int64_t(seen.st_mtim.tv_sec) * 1000000000 + seen.st_mtim.tv_nsec;
            }
            logs.push_back(std::move(listed));
        },
        error);
}

bool readNamedLogs(const std::string &folder, const std::vector<std::string> &names, std::size_t maxSize,
    const std::function<void(Entry &&)> &visit, Error &error)
{
    Fd dir;
    dir.fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd == -1) {
        error = errorFor(errno);
        return false;
    }
    for (const std::string &name : names) {
        Entry entry;
        entry.name = name;
        // One entry of this folder, never a path that leads elsewhere.
        if (!isLogName(name) || !isEntryName(name, "/"))
            entry.error.problem = Problem::BadName;
        else
            readOne(dir.fd, name.c_str(), DT_UNKNOWN, maxSize, entry);
        visit(std::move(entry));
    }
    return true;
}

} // namespace logfolder
