// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock and the memory figures on Linux: the monotonic clock, the
// process's status file and glibc's allocator.

#include "benchkit.h"

#include <QFile>

#include <ctime>
#include <malloc.h>

namespace benchkit {

namespace {

std::int64_t statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix(key);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

std::int64_t monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t residentKiB()
{
    return statusKiB("VmRSS:");
}

std::int64_t peakResidentKiB()
{
    return statusKiB("VmHWM:");
}

std::int64_t heapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return std::int64_t(info.uordblks + info.hblkhd);
}

} // namespace benchkit
