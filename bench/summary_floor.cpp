// SPDX-FileCopyrightText: 2027 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor under `kvarelin --summary`: what no reader of a folder of logs
// can do without. It lists the folder, and for every name ending in ".log"
// opens the file, reads it (up to 1 MiB and a byte, as the summary's
// reader takes at most) and closes it, in the order the system lists
// them; nothing else: no Qt, no check of the lines, no output but a count.
//   build-bench/bench/summary_floor FOLDER [--stat]
// --stat also does the two looks at each file the summary's reader makes
// (the name without following a link, then the open file), to tell what
// they cost apart from the floor itself.
// Prints the files read and their bytes, so that the work cannot be left
// out; time it with hyperfine, its peak memory with GNU time.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t MaxLogSize = 1024 * 1024;

bool isLogName(const char *name)
{
    const std::size_t n = std::strlen(name);
    return n >= 4 && name[n - 4] == '.' && (name[n - 3] | 0x20) == 'l' && (name[n - 2] | 0x20) == 'o'
        && (name[n - 1] | 0x20) == 'g';
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [--stat]\n", argv[0]);
        return 2;
    }
    const bool stat = argc > 2 && std::strcmp(argv[2], "--stat") == 0;
    const int dir = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *listing = dir == -1 ? nullptr : ::fdopendir(::dup(dir));
    if (listing == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> buffer(MaxLogSize + 1);
    long files = 0;
    long long bytes = 0;
    while (const dirent *item = ::readdir(listing)) {
        if (!isLogName(item->d_name))
            continue;
        struct stat seen;
        if (stat && ::fstatat(dir, item->d_name, &seen, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const int fd = ::openat(dir, item->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd == -1)
            continue;
        if (stat && ::fstat(fd, &seen) != 0) {
            ::close(fd);
            continue;
        }
        std::size_t got = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += std::size_t(n);
            if (got == buffer.size())
                break;
        }
        ::close(fd);
        ++files;
        bytes += (long long)got;
    }
    ::closedir(listing);
    ::close(dir);
    std::printf("%ld files, %lld bytes\n", files, bytes);
    return 0;
}
