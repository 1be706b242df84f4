// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summarywindow/livefolder.h"

#include "log/logerror.h"
#include "log/logfolder.h"
#include "platform/terminal.h"
#include "summary/columns.h"

#include <QDir>

#include <algorithm>

namespace {

// The logs the first reading hands over at a time: few enough that the
// table fills while the rest is read, enough that handing over costs little.
constexpr std::size_t Chunk = 256;

// Changes come in bursts (a log written question by question, a folder
// copied in): gathered over this many milliseconds, then read at once.
constexpr int SettleMs = 20;

// Whether what stands under a log's name may be watched for changes: a
// plain file, read or not, which may yet grow into a log; never a link (a
// watch would follow it), a folder, a pipe or a device.
bool isWatched(const logfolder::Error &error)
{
    using logfolder::Problem;
    switch (error.problem) {
    case Problem::Link:
    case Problem::Folder:
    case Problem::Pipe:
    case Problem::NotPlainFile:
    case Problem::NotFound:
    case Problem::BadName:
        return false;
    default:
        return true;
    }
}

} // namespace

LiveFolder::LiveFolder(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &LiveFolder::lookAgain);
}

LiveFolder::~LiveFolder()
{
    stopReading();
}

void LiveFolder::stopReading()
{
    if (m_stop)
        m_stop->store(true);
    if (m_worker.joinable())
        m_worker.join();
    m_reading = false;
}

LiveFolder::Batch LiveFolder::readListed(const std::string &folder,
    const std::vector<logfolder::Listed> &listed, bool &read, logfolder::Error &error)
{
    std::vector<std::string> names;
    names.reserve(listed.size());
    for (const logfolder::Listed &entry : listed)
        names.push_back(entry.name);
    Batch batch;
    batch.reserve(names.size());
    read = logfolder::readNamedLogs(
        folder, names, logreader::MaxLogSize,
        [&](logfolder::Entry &&entry) {
            Found found;
            found.native = entry.name;
            const bool plain = isWatched(entry.error);
            found.gone = entry.error.problem == logfolder::Problem::NotFound;
            found.reading = summary::readEntry(std::move(entry));
            // A log whose results section is whole is done: the writer
            // never adds to it (a new run of the name starts a new file,
            // which the folder's watch sees). Only the others are watched,
            // which keeps the watches few in a folder of thousands.
            const bool done = found.reading.row && found.reading.row->run.outcome != summary::Outcome::Cut;
            found.watched = plain && !done;
            if (found.reading.row)
                found.cells = summary::cellsOf(*found.reading.row);
            found.listed = listed[batch.size()].size >= 0;
            found.stamp = listed[batch.size()];
            batch.push_back(std::move(found));
        },
        error);
    return batch;
}

void LiveFolder::open(const QString &folder, const std::string &native)
{
    stopReading();
    const int generation = ++m_generation;
    m_shown = summary::shownFolder(folder);
    m_native = native;
    m_readings.clear();
    m_nativeNames.clear();
    m_stamps.clear();
    m_fileOfPath.clear();
    m_watched.clear();
    m_dirty.clear();
    m_listAgain = false;
    m_settle.stop();
    // A watcher of its own for each folder: the earlier one's paths all go with it.
    delete m_watcher;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        m_listAgain = true;
        changeSeen();
    });
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString &path) {
        const QString file = m_fileOfPath.value(path);
        if (!file.isEmpty())
            m_dirty.insert(file);
        changeSeen();
    });
    // Watched before it is listed, so that nothing written meanwhile is missed.
    m_watcher->addPath(QDir::fromNativeSeparators(m_shown));
    emit cleared();

    // The encoding of names that are not UTF-8 is asked of the C locale
    // once, here (a byte no UTF-8 name holds), rather than first on the
    // reading thread, which would set the locale up there.
    terminal::nameText(std::string_view("\xff", 1));
    m_reading = true;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_worker = std::thread([this, native, stop = m_stop, generation] {
        // Hands `work` to the window's thread, where it is done unless
        // another folder has been opened meanwhile.
        const auto post = [this, generation](auto work) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, work] {
                    if (generation == m_generation)
                        work();
                },
                Qt::QueuedConnection);
        };
        const auto finish = [this] {
            if (m_worker.joinable())
                m_worker.join();
            m_reading = false;
            emit finished();
            if (m_listAgain || !m_dirty.isEmpty())
                m_settle.start();
        };
        std::vector<logfolder::Listed> names;
        logfolder::Error error;
        bool read = logfolder::listLogs(native, names, error);
        const int total = int(names.size());
        for (std::size_t start = 0; read && start < names.size() && !stop->load(); start += Chunk) {
            const std::vector<logfolder::Listed> chunk(names.begin() + std::ptrdiff_t(start),
                names.begin() + std::ptrdiff_t(std::min(start + Chunk, names.size())));
            auto batch = std::make_shared<Batch>(readListed(native, chunk, read, error));
            const int done = int(start + chunk.size());
            post([this, batch, done, total] {
                take(*batch);
                emit progress(done, total);
            });
        }
        if (!read) {
            const QString why = logfile::reasonFor(error, logfile::Where::ReadingFolder);
            post([this, why, finish] {
                finish();
                emit failed(why);
            });
            return;
        }
        post(finish);
    });
}

void LiveFolder::changeSeen()
{
    // The first reading reads everything there is; what it may have missed
    // is looked at once it is done.
    if (!m_reading && !m_settle.isActive())
        m_settle.start();
}

QString LiveFolder::pathOf(const QString &file) const
{
    return QDir(QDir::fromNativeSeparators(m_shown)).filePath(file);
}

void LiveFolder::take(const Batch &batch)
{
    std::vector<summary::Row> rows;
    std::vector<QStringList> cells;
    QStringList withoutRow;
    QStringList watch;
    for (const Found &found : batch) {
        const QString &file = found.reading.file;
        if (found.gone) {
            forget(file);
            withoutRow << file;
            continue;
        }
        m_nativeNames.insert(file, found.native);
        m_readings.insert(file, found.reading);
        if (found.listed)
            m_stamps.insert(file, found.stamp);
        if (found.reading.row) {
            rows.push_back(*found.reading.row);
            cells.push_back(found.cells);
        } else
            withoutRow << file;
        const QString path = pathOf(file);
        if (!found.watched) {
            if (m_watched.remove(path))
                m_watcher->removePath(path);
            continue;
        }
        // Watched anew, so the watch follows the file now under the name
        // (a run that keeps its earlier log renames it and starts a new one).
        if (m_watched.contains(path))
            m_watcher->removePath(path);
        m_watched.insert(path);
        m_fileOfPath.insert(path, file);
        watch << path;
    }
    if (!watch.isEmpty())
        m_watcher->addPaths(watch);
    emit changed(rows, cells, withoutRow);
}

void LiveFolder::forget(const QString &file)
{
    m_readings.remove(file);
    m_nativeNames.remove(file);
    m_stamps.remove(file);
    const QString path = pathOf(file);
    m_fileOfPath.remove(path);
    if (m_watched.remove(path))
        m_watcher->removePath(path);
}

void LiveFolder::lookAgain()
{
    if (m_reading)
        return;
    std::vector<logfolder::Listed> toRead;
    QStringList gone;
    logfolder::Error error;
    if (m_listAgain) {
        m_listAgain = false;
        std::vector<logfolder::Listed> names;
        if (!logfolder::listLogs(m_native, names, error)) {
            // The folder itself went (or cannot be read now): so do its rows.
            const QStringList files = m_readings.keys();
            for (const QString &file : files)
                forget(file);
            m_dirty.clear();
            emit changed({}, {}, files);
            emit failed(logfile::reasonFor(error, logfile::Where::ReadingFolder));
            return;
        }
        // New names, and names under which the listing tells of another
        // size or time: a log not watched replaced (a run of the same name
        // keeps the earlier log under a number and starts a new one).
        QSet<QString> present;
        for (logfolder::Listed &listed : names) {
            const QString file = terminal::nameText(listed.name);
            present.insert(file);
            const auto known = m_stamps.constFind(file);
            const bool same = m_readings.contains(file) && known != m_stamps.constEnd() && listed.size >= 0
                && known->size == listed.size && known->modified == listed.modified;
            if (!same) {
                toRead.push_back(std::move(listed));
                m_dirty.remove(file);
            }
        }
        for (auto it = m_readings.cbegin(); it != m_readings.cend(); ++it) {
            if (!present.contains(it.key()))
                gone << it.key();
        }
    }
    for (const QString &file : std::as_const(m_dirty)) {
        const auto native = m_nativeNames.constFind(file);
        if (native != m_nativeNames.constEnd() && !gone.contains(file)) {
            logfolder::Listed unlisted;
            unlisted.name = *native;
            toRead.push_back(std::move(unlisted));
        }
    }
    m_dirty.clear();
    for (const QString &file : std::as_const(gone))
        forget(file);
    bool read = true;
    Batch batch = readListed(m_native, toRead, read, error);
    for (const QString &file : std::as_const(gone)) {
        Found found;
        found.reading.file = file;
        found.gone = true;
        batch.push_back(std::move(found));
    }
    if (!batch.empty())
        take(batch);
}

summary::Report LiveFolder::report() const
{
    std::vector<summary::LogReading> readings;
    readings.reserve(std::size_t(m_readings.size()));
    for (const summary::LogReading &reading : m_readings)
        readings.push_back(reading);
    return summary::reportOf(m_shown, readings);
}

QStringList LiveFolder::problems() const
{
    std::vector<summary::LogReading> troubled;
    for (const summary::LogReading &reading : m_readings) {
        if (!reading.row || !reading.row->run.totalsAgree())
            troubled.push_back(reading);
    }
    return summary::reportOf(m_shown, troubled).problems;
}
