// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/backgroundsync.h"

#include <atomic>
#include <utility>

namespace logfile {

namespace {

std::atomic<BackgroundSync::SyncFunction> syncFunction { nullptr };

bool syncFile(File &file, Error &error)
{
    const BackgroundSync::SyncFunction function = syncFunction.load();
    return function ? function(file, error) : file.sync(error);
}

} // namespace

void BackgroundSync::setSyncFunction(SyncFunction function)
{
    syncFunction.store(function);
}

BackgroundSync::~BackgroundSync()
{
    if (!m_thread.joinable())
        return;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_file == nullptr; });
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundSync::start(File &file)
{
    // The thread is made with the first sync and lives as long as the log.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { work(); });
    {
        std::lock_guard lock(m_mutex);
        m_file = &file;
        m_ok = true;
        m_error = {};
    }
    m_changed.notify_all();
}

bool BackgroundSync::wait(Error &error)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_file == nullptr; });
    if (!m_ok)
        error = std::exchange(m_error, {});
    return std::exchange(m_ok, true);
}

void BackgroundSync::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_file != nullptr || m_stop; });
        if (m_file == nullptr)
            return;
        File *file = m_file;
        lock.unlock();
        Error error;
        const bool ok = syncFile(*file, error);
        lock.lock();
        m_ok = ok;
        m_error = std::move(error);
        m_file = nullptr;
        m_changed.notify_all();
    }
}

} // namespace logfile
