// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/testdisk.h"

#include "log/backgroundsync.h"

#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace {

using namespace std::chrono_literals;
constexpr auto Bound = 15s;

struct Counts {
    int holdFrom = -1;
    int released = 0;
    int failAt = -1;
    int started = 0;
    int finished = 0;
    int running = 0;
    bool misused = false;
    QString watched;
    std::map<int, qint64> sizes;
};

struct State : Counts {
    std::mutex mutex;
    std::condition_variable changed;
};

State state;

bool testSync(logfile::File &, logfile::Error &error)
{
    std::unique_lock lock(state.mutex);
    const int n = ++state.started;
    if (++state.running > 1)
        state.misused = true;
    if (!state.watched.isEmpty())
        state.sizes[n] = QFileInfo(state.watched).size();
    state.changed.notify_all();
    if (state.holdFrom != -1 && n >= state.holdFrom
        && !state.changed.wait_for(lock, Bound, [n] { return state.released >= n; })) {
        // Held in vain: the writer waited for it. Later syncs are not held,
        // so the test fails in one bound, not in one per sync.
        state.misused = true;
        state.holdFrom = -1;
    }
    --state.running;
    ++state.finished;
    state.changed.notify_all();
    if (n != state.failAt)
        return true;
    error.problem = logfile::Problem::Io;
    error.code = 5;
    return false;
}

} // namespace

TestDisk::TestDisk()
{
    {
        std::lock_guard lock(state.mutex);
        static_cast<Counts &>(state) = {};
    }
    logfile::BackgroundSync::setSyncFunction(testSync);
}

TestDisk::~TestDisk()
{
    release(1 << 30);
    // A sync still running keeps the function it was called through.
    std::unique_lock lock(state.mutex);
    state.changed.wait_for(lock, Bound, [] { return state.running == 0; });
    logfile::BackgroundSync::setSyncFunction(nullptr);
}

void TestDisk::holdFrom(int first)
{
    std::lock_guard lock(state.mutex);
    state.holdFrom = first;
}

void TestDisk::release(int last)
{
    {
        std::lock_guard lock(state.mutex);
        state.released = std::max(state.released, last);
    }
    state.changed.notify_all();
}

void TestDisk::failAt(int n)
{
    std::lock_guard lock(state.mutex);
    state.failAt = n;
}

void TestDisk::watch(const QString &path)
{
    std::lock_guard lock(state.mutex);
    state.watched = path;
}

int TestDisk::started() const
{
    std::lock_guard lock(state.mutex);
    return state.started;
}

int TestDisk::finished() const
{
    std::lock_guard lock(state.mutex);
    return state.finished;
}

qint64 TestDisk::sizeAtStart(int n) const
{
    std::lock_guard lock(state.mutex);
    const auto found = state.sizes.find(n);
    return found == state.sizes.end() ? -1 : found->second;
}

bool TestDisk::misused() const
{
    std::lock_guard lock(state.mutex);
    return state.misused;
}

bool TestDisk::waitStarted(int n) const
{
    std::unique_lock lock(state.mutex);
    return state.changed.wait_for(lock, Bound, [n] { return state.started >= n; });
}
