// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock, the memory figures and the keyboard on Windows. Only the
// start-up rows are measured there (bench/run.sh --windows); the rest
// builds so that both programs are the same sources on every system.

#include "benchkit.h"

#include <windows.h>

#include <psapi.h>

#include <chrono>

namespace benchkit {

namespace {

PROCESS_MEMORY_COUNTERS memoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        counters = {};
    return counters;
}

} // namespace

// Windows' own monotonic clock, which no parent on the Linux side shares:
// the mapped mode's time is only meaningful between Windows programs.
std::int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t residentKiB()
{
    return std::int64_t(memoryCounters().WorkingSetSize / 1024);
}

std::int64_t peakResidentKiB()
{
    return std::int64_t(memoryCounters().PeakWorkingSetSize / 1024);
}

// The allocator keeps no running total here.
std::int64_t heapInUseBytes()
{
    return -1;
}

// The keyboard runs are measured on X11 only.
bool pressReturnOnX()
{
    return false;
}

} // namespace benchkit
