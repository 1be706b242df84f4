// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A disk of the tests' own under the log's sync (BackgroundSync's sync
// function): every sync is counted, may be held until the test lets it go
// (a slow disk) and may fail (a disk that gives up). Syncs are numbered from
// 1 in the order they start; a log's header is its first. Installed for as
// long as a TestDisk lives, one at a time; its syncs do not reach the disk.

#include <QString>

class TestDisk {
public:
    TestDisk();
    TestDisk(const TestDisk &) = delete;
    TestDisk &operator=(const TestDisk &) = delete;
    ~TestDisk(); // lets every held sync go and puts File::sync() back

    // Syncs from number `first` on wait until release() lets them go.
    void holdFrom(int first);
    // Lets the syncs up to number `last` finish.
    void release(int last);
    // Sync number `n` fails with an input/output error (once let go, when
    // it is held).
    void failAt(int n);
    // The file whose size is noted when a sync starts.
    void watch(const QString &path);

    int started() const;
    int finished() const;
    // The size of the watched file when sync `n` started.
    qint64 sizeAtStart(int n) const;
    // True when a sync started while another one still ran, or a held sync
    // was not let go within 15 s.
    bool misused() const;
    // Waits up to 15 s until `n` syncs have started.
    bool waitStarted(int n) const;
};
