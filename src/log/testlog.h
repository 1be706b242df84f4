// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The test log: a plain-text record of one test run, named after the tester.
// Code page 1251, every line ending in CR LF on every system (the bytes are
// written as they stand). Lines are gathered until the driver flushes; a
// flush hands them to the file and waits until they are on the disk, so a
// killed run or a power cut keeps everything accepted before it. After a
// failed write the file is cut back to its last flushed line, so it always
// holds whole lines.
//
// The file itself (the safe open, the lock, an earlier log kept under a new
// name) is logfile.h's; the name rules are logname.h's.

#include "log/logfile.h"
#include "log/logformat.h"
#include "log/logname.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TestLog {
public:
    TestLog() = default;
    TestLog(const TestLog &) = delete;
    TestLog &operator=(const TestLog &) = delete;
    ~TestLog(); // closes the file if still open

    // Makes the log `fileName` in the current folder: one entry of it, never
    // a path (a name holding / \ : or NUL, or "." or "..", is refused), and
    // always a new file. A plain file of that name (an earlier log, an empty
    // file) is first renamed to "<stem>.1.log" (or the number after the
    // kept ones).
    // On failure returns false, errorText() tells why, and no file has been
    // written to.
    bool create(const QString &fileName);
    bool isOpen() const { return m_file.isOpen(); }

    // The lines of the log, gathered until the next flush(). After a failed
    // write these do nothing.
    void writeHeader(QStringView testerName);
    void writeQuestion(int number);
    void writeAnswer(const logformat::Points &points);
    void writeResults(const logformat::Points &totals);

    // Writes what was gathered and syncs it to the disk. Returns false when
    // this or an earlier write failed; then the file has been cut back to
    // what the last good flush left, and closed.
    bool flush();
    // Flushes and closes. Returns false when anything written was lost.
    bool close();

    bool failed() const { return m_failed; }
    // True when another copy of the program was writing the file, so
    // create() refused it.
    bool lockedByOther() const { return m_problem == logfile::Problem::Locked; }
    // True when create() failed because the folder lets no one make files
    // in it here (no right to, or a disk protected from writing).
    bool folderRefusesFiles() const
    {
        return m_problem == logfile::Problem::Access || m_problem == logfile::Problem::ReadOnly;
    }
    // The file's name as given to create().
    QString fileName() const { return m_name; }
    // The absolute path of the file, with "/" separators, for messages;
    // empty when the current folder's own path cannot be had (the folder
    // has been deleted, or its path is longer than the system tells).
    QString filePath() const { return m_path; }
    // Where an earlier log of the same name was moved to, or empty.
    QString keptAs() const { return m_kept; }
    // Why creating or writing failed, in Russian, lower case and without a
    // full stop, to stand inside a sentence: "на диске нет места"
    // (logerror.h).
    QString errorText() const { return m_error; }

private:
    void writeLine(QStringView text);
    void fail(const logfile::Error &error);

    logfile::File m_file;
    QByteArray m_pending; // lines not yet flushed
    std::uint64_t m_flushed = 0; // bytes the last good flush left in the file
    QString m_name;
    QString m_path;
    QString m_kept;
    QString m_error;
    logfile::Problem m_problem = logfile::Problem::None;
    bool m_failed = false;
};
