// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A folder of logs read and kept up to date while the window shows it
// (livefolder.cpp). The first reading runs on a thread of its own, a few
// hundred logs at a time handed to the window's thread, so the window
// stays responsive and fills while it reads. From then on the folder and
// each of its logs still under way are watched (QFileSystemWatcher): a log
// that appears or grows is read again at once, by itself, and one that
// goes away leaves. A log with its whole results section is done (the
// writer never adds to one) and is not watched for growth.
// The logs are read as --summary reads them (logfolder.h, report.h): no
// link followed, nothing written, nothing locked.

#include "summary/report.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class LiveFolder : public QObject {
    Q_OBJECT
public:
    explicit LiveFolder(QObject *parent = nullptr);
    ~LiveFolder() override;

    // Lets the folder read so far go and reads `native` (the folder as the
    // system's calls take it; `folder` its text, for the messages).
    void open(const QString &folder, const std::string &native);

    // The folder as the window shows it: absolute, with the system's separators.
    QString folder() const { return m_shown; }
    bool isReading() const { return m_reading; }

    // What is known of the folder now, as readFolder() would report it.
    summary::Report report() const;
    // Report::problems of it, without the rows.
    QStringList problems() const;

signals:
    // A new folder: everything shown of the one before goes.
    void cleared();
    // Rows of logs new or read again, with their cells (summary::cellsOf());
    // the files that have no row now (gone, or no longer a run's log).
    void changed(const std::vector<summary::Row> &rows, const std::vector<QStringList> &cells,
        const QStringList &withoutRow);
    // Of the first reading: `done` logs of about `total`.
    void progress(int done, int total);
    void finished();
    // The folder itself cannot be read (lower case, no full stop).
    void failed(const QString &why);

private:
    // One log as a reading found it.
    struct Found {
        summary::LogReading reading;
        QStringList cells; // the row's, made where it was read
        std::string native; // its name as the system gave it
        bool watched = false; // a plain file, watched for what it gets
        bool gone = false; // no longer there
        // What the folder's listing told of it before it was read, when it
        // was listed: a listing that tells otherwise later means a change.
        bool listed = false;
        logfolder::Listed stamp;
    };
    using Batch = std::vector<Found>;

    static Batch readListed(const std::string &folder, const std::vector<logfolder::Listed> &listed,
        bool &read, logfolder::Error &error);
    void stopReading();
    void take(const Batch &batch);
    void forget(const QString &file);
    void lookAgain();
    void changeSeen();
    QString pathOf(const QString &file) const;

    QString m_shown;
    std::string m_native;
    // Every log's last reading, by its file; the names as the system gave them.
    QHash<QString, summary::LogReading> m_readings;
    QHash<QString, std::string> m_nativeNames;
    QHash<QString, logfolder::Listed> m_stamps; // what the last listing told of each log
    QHash<QString, QString> m_fileOfPath; // a watched path's file
    QSet<QString> m_watched; // the paths watched
    QFileSystemWatcher *m_watcher = nullptr;
    // What changed since the last look, gathered over a moment.
    QSet<QString> m_dirty;
    bool m_listAgain = false;
    QTimer m_settle;
    bool m_reading = false;
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_stop;
    int m_generation = 0;
};
