// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A slow disk, put under any program with LD_PRELOAD: every fsync and
// fdatasync waits SLOWSYNC_MS milliseconds (200 unless set; 0 for none)
// before the real one, as a laptop's hard disk, an SD card or a network
// home may. With SLOWSYNC_LOG set, each sync's start and end (monotonic ns)
// are appended to that file as "sync <start> <end>".

#include <dlfcn.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

void waitAsTheDiskWould()
{
    static const long ms = [] {
        const char *set = std::getenv("SLOWSYNC_MS");
        return set ? std::atol(set) : 200L;
    }();
    timespec left { ms / 1000, (ms % 1000) * 1000000L };
    while (nanosleep(&left, &left) == -1 && errno == EINTR) { }
}

long long nowNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void note(long long start, long long end)
{
    static const char *path = std::getenv("SLOWSYNC_LOG");
    if (!path)
        return;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (FILE *file = std::fopen(path, "a")) {
        std::fprintf(file, "sync %lld %lld\n", start, end);
        std::fclose(file);
    }
}

template <typename Function> Function real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fdatasync(int fd)
{
    static const auto next = real<int (*)(int)>("fdatasync");
    const long long start = nowNs();
    waitAsTheDiskWould();
    const int result = next(fd);
    note(start, nowNs());
    return result;
}

extern "C" int fsync(int fd)
{
    static const auto next = real<int (*)(int)>("fsync");
    const long long start = nowNs();
    waitAsTheDiskWould();
    const int result = next(fd);
    note(start, nowNs());
    return result;
}
