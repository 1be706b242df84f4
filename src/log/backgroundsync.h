// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The log's sync to the disk on a thread of its own, so that the tester
// never waits for the disk while a question is written: the writer hands
// its lines to the system at once (a killed program keeps them) and starts
// the sync here; the next question is on screen while it runs. The writer
// waits for it only once it has handed the system its next lines, or when
// the log is to be closed.
//
// The thread only syncs; the writer stays the only one to write, cut and
// close the file, so the log's order, its lock and its single writer stay
// as they were. Between start() and wait() the writer may append (a POSIX
// write runs beside a sync of the same file; on Windows a write to a file
// opened for plain, unoverlapped writing waits for the flush to end), but
// never cuts or closes the file. A plain thread rather than Qt's pool: the
// log's file layer has no Qt, and one sync per log at a time needs exactly
// one thread that lives as long as the log. No system offers an
// asynchronous sync that is as durable and portable (sync_file_range leaves
// the drive's cache and the file's size alone, glibc's aio_fsync is a
// thread of its own too, and Windows has no overlapped FlushFileBuffers).

#include "log/logfile.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace logfile {

class BackgroundSync {
public:
    BackgroundSync() = default;
    BackgroundSync(const BackgroundSync &) = delete;
    BackgroundSync &operator=(const BackgroundSync &) = delete;
    ~BackgroundSync(); // waits for a sync still running and ends the thread

    // Starts syncing `file` to the disk; returns at once. The sync started
    // before must have been waited for.
    void start(File &file);
    // Waits until the sync started last is done. False when it failed;
    // `error` then tells why. True at once when no sync was started since
    // the last wait.
    bool wait(Error &error);

    // What a sync does: File::sync(), unless a test or a benchmark puts a
    // disk of its own in its place (a slow one, a failing one). For the
    // whole process; nullptr brings File::sync() back.
    using SyncFunction = bool (*)(File &file, Error &error);
    static void setSyncFunction(SyncFunction function);

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
    File *m_file = nullptr; // asked for and not yet done
    bool m_stop = false;
    bool m_ok = true;
    Error m_error;
};

} // namespace logfile
