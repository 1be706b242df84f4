// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file the program writes, on Linux, macOS and the other POSIX systems:
// everything is done next to a descriptor of the target's folder (openat,
// fstatat, renameat), so a folder renamed meanwhile cannot lead elsewhere.

#include "log/outputfile.h"

#include "log/logfile_p.h"
#include "log/logfolder.h"

#include <cerrno>
#include <cstdio> // renameat2 (glibc)
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outputfile {
namespace {

using logfile::Error;
using logfile::Problem;
using logfile::System;

struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f)
        : fd(f)
    {
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd()
    {
        if (fd != -1)
            ::close(fd);
    }
};

// The folder a path's entry lies in, opened; what the user typed before the
// last slash may well pass through links, that is the user's own way there.
bool openFolder(const std::string &path, Fd &folder, Error &error)
{
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? std::string(".")
        : slash == 0                                    ? std::string("/")
                                                        : path.substr(0, slash);
    folder.fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd == -1) {
        const int code = errno;
        error = System::errorFor(code);
        if (code == ENOENT || code == ENOTDIR)
            error.problem = Problem::NotFound;
        return false;
    }
    return true;
}

// True when the link `name` of `folder` leads to a log's name.
bool leadsToLog(int folder, const std::string &name)
{
    char target[4096];
    const ssize_t length = ::readlinkat(folder, name.c_str(), target, sizeof target);
    return length > 0 && logfolder::isLogName(entryName(std::string_view(target, std::size_t(length))));
}

// What stands under `name` in `folder`, seen without following a link:
// nothing, or a plain file that may be replaced (then `seen` holds it).
bool lookAt(
    int folder, const std::string &name, Existing existing, struct stat &seen, bool &there, Error &error)
{
    there = false;
    if (::fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return true;
        error = System::errorFor(errno);
        return false;
    }
    there = true;
    Problem p = System::kindOfMode(seen.st_mode);
    if (p == Problem::Link && leadsToLog(folder, name))
        p = Problem::LogName;
    if (p == Problem::None && existing == Existing::Refuse)
        p = Problem::Exists;
    if (p != Problem::None) {
        error = System::problem(p, 0);
        return false;
    }
    return true;
}

bool checkName(const std::string &path, std::string &name, Error &error)
{
    name = std::string(entryName(path));
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) {
        error = System::problem(Problem::BadName, 0);
        return false;
    }
    if (logfolder::isLogName(name)) {
        error = System::problem(Problem::LogName, 0);
        return false;
    }
    return true;
}

// Puts `temporary` in place under `name`, never over anything. EEXIST when
// the name is taken.
bool renameNoReplace(int folder, const char *temporary, const char *name)
{
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(folder, temporary, folder, name, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
#endif
    // A second name that fails when taken, then the first one dropped.
    if (::linkat(folder, temporary, folder, name, 0) == 0) {
        ::unlinkat(folder, temporary, 0);
        return true;
    }
    return false;
}

// A new file of `folder` under a name nobody uses, made exclusively.
bool createTemporary(int folder, std::string &name, Fd &file, Error &error)
{
    std::random_device random;
    for (int attempt = 0; attempt < 64; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", unsigned(random()));
        name = std::string(".kvarelin-") + suffix + ".tmp";
        file.fd = ::openat(
            folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (file.fd != -1)
            return true;
        if (errno != EEXIST) {
            error = System::errorFor(errno);
            return false;
        }
    }
    error = System::problem(Problem::NameKeepsChanging, 0);
    return false;
}

} // namespace

std::string_view entryName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool check(const std::string &path, Existing existing, Error &error)
{
    error = {};
    std::string name;
    Fd folder;
    struct stat seen { };
    bool there = false;
    return checkName(path, name, error) && openFolder(path, folder, error)
        && lookAt(folder.fd, name, existing, seen, there, error);
}

bool write(const std::string &path, std::string_view bytes, Existing existing, Error &error)
{
    logfile::ignoreWriteSignals();
    error = {};
    std::string name;
    Fd folder;
    struct stat seen { };
    bool there = false;
    if (!checkName(path, name, error) || !openFolder(path, folder, error)
        || !lookAt(folder.fd, name, existing, seen, there, error))
        return false;

    std::string temporary;
    bool placed = false;
    {
        Fd file;
        if (!createTemporary(folder.fd, temporary, file, error))
            return false;
        // A file written over keeps who may read it.
        if (there)
            ::fchmod(file.fd, seen.st_mode & 0777);
        bool written = System::writeAll(file.fd, bytes.data(), bytes.size(), error);
        // On the disk before its name is: a power cut must not leave an
        // empty file where the earlier one stood.
        if (written && ::fsync(file.fd) != 0 && errno != EINVAL && errno != EROFS) {
            error = System::errorFor(errno);
            written = false;
        }
        if (written && ::close(std::exchange(file.fd, -1)) != 0 && errno != EINTR) {
            error = System::errorFor(errno);
            written = false;
        }
        if (written) {
            if (existing == Existing::Refuse) {
                placed = renameNoReplace(folder.fd, temporary.c_str(), name.c_str());
                if (!placed)
                    error = errno == EEXIST ? System::problem(Problem::Exists, 0) : System::errorFor(errno);
            } else if (lookAt(folder.fd, name, existing, seen, there, error)) {
                // Looked at once more just before: what came meanwhile is
                // refused as at the start.
                placed = ::renameat(folder.fd, temporary.c_str(), folder.fd, name.c_str()) == 0;
                if (!placed)
                    error = System::errorFor(errno);
            }
        }
    }
    if (!placed) {
        ::unlinkat(folder.fd, temporary.c_str(), 0);
        return false;
    }
    ::fsync(folder.fd);
    return true;
}

} // namespace outputfile
