// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of a folder: its logs read, sorted, and what went wrong told.

#include "summary/report.h"

#include "log/logerror.h"
#include "log/logfolder.h"
#include "log/logformat.h"
#include "platform/terminal.h"
#include "summary/terminaltext.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace summary {
namespace {

// Sorts the runs of one name together and in the order they were made:
// "<имя>.1.log", "<имя>.2.log" … (the kept, earlier runs), then "<имя>.log".
struct SortKey {
    QString stem;
    qint64 kept; // the kept log's number; the newest run has none and goes last
};

SortKey sortKeyOf(const QString &file)
{
    QString stem = file.chopped(4);
    const qsizetype dot = stem.lastIndexOf(u'.');
    if (dot >= 0 && dot + 1 < stem.size()) {
        bool number = false;
        const qint64 kept = QStringView(stem).sliced(dot + 1).toLongLong(&number);
        if (number && stem[dot + 1].isDigit() && kept > 0)
            return { stem.left(dot), kept };
    }
    return { stem, std::numeric_limits<qint64>::max() };
}

bool before(const QString &a, const QString &b)
{
    const SortKey ka = sortKeyOf(a);
    const SortKey kb = sortKeyOf(b);
    if (const int byStem = ka.stem.compare(kb.stem, Qt::CaseInsensitive))
        return byStem < 0;
    if (const int byStemExactly = ka.stem.compare(kb.stem))
        return byStemExactly < 0;
    if (ka.kept != kb.kept)
        return ka.kept < kb.kept;
    return a < b;
}

QString disagreement(const Row &row)
{
    QStringList differences;
    for (int p = 0; p < logformat::PeopleCount; ++p) {
        if ((*row.run.logged)[p] != row.run.totals[p])
            differences << QStringLiteral("%1 %2, а по ответам %3")
                               .arg(logformat::peopleNames()[p])
                               .arg((*row.run.logged)[p])
                               .arg(row.run.totals[p]);
    }
    return QStringLiteral("В «%1» итоги не сходятся с ответами: %2; в сводке — суммы ответов.")
        .arg(visible(row.file), differences.join(QStringLiteral("; ")));
}
} // namespace

std::vector<int> leaders(const Totals &totals)
{
    const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
    std::vector<int> ahead;
    if (*low == *high)
        return ahead;
    for (int p = 0; p < logformat::PeopleCount; ++p) {
        if (totals[p] == *high)
            ahead.push_back(p);
    }
    return ahead;
}

bool readFolder(const QString &folder, Report &report, QString *why)
{
    return readFolder(folder.toStdString(), folder, report, why);
}

bool readFolder(const std::string &native, const QString &folder, Report &report, QString *why)
{
    report = Report();
    // Put together as text: QDir would take the name through the file
    // name encoding and back, which loses a name in another code page.
    const QString absolute = QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + u'/' + folder;
    report.folder = QDir::toNativeSeparators(QDir::cleanPath(absolute));
    struct Problem {
        QString file;
        QString text;
    };
    std::vector<Problem> problems;
    logfolder::Error error;
    const bool read = logfolder::readLogs(
        native, logreader::MaxLogSize,
        [&](logfolder::Entry &&entry) {
            const QString file = terminal::nameText(entry.name);
            if (entry.error.problem != logfolder::Problem::None) {
                problems.push_back({ file, logfile::reasonFor(entry.error, logfile::Where::ReadingFile) });
                return;
            }
            logreader::Reading reading
                = logreader::readLog(QByteArrayView(entry.bytes.data(), qsizetype(entry.bytes.size())));
            if (reading.run)
                report.rows.push_back({ file, std::move(*reading.run), entry.modified });
            else
                problems.push_back({ file, reading.problem });
        },
        error);
    if (!read) {
        if (why)
            *why = logfile::reasonFor(error, logfile::Where::ReadingFolder);
        report.rows.clear();
        return false;
    }
    std::sort(report.rows.begin(), report.rows.end(),
        [](const Row &a, const Row &b) { return before(a.file, b.file); });
    std::sort(problems.begin(), problems.end(),
        [](const Problem &a, const Problem &b) { return before(a.file, b.file); });
    for (const Problem &problem : problems)
        report.problems << QStringLiteral("Пропущен «%1»: %2.").arg(visible(problem.file), problem.text);
    for (const Row &row : report.rows) {
        if (!row.run.totalsAgree())
            report.problems << disagreement(row);
    }
    return true;
}

LogReading readEntry(logfolder::Entry &&entry)
{
    LogReading reading;
    reading.file = terminal::nameText(entry.name);
    if (entry.error.problem != logfolder::Problem::None) {
        reading.problem = logfile::reasonFor(entry.error, logfile::Where::ReadingFile);
        return reading;
    }
    logreader::Reading log
        = logreader::readLog(QByteArrayView(entry.bytes.data(), qsizetype(entry.bytes.size())));
    if (log.run)
        reading.row = Row { reading.file, std::move(*log.run), entry.modified };
    else
        reading.problem = log.problem;
    return reading;
}

Report reportOf(const QString &folder, const std::vector<LogReading> &readings)
{
    Report report;
    report.folder = folder;
    std::vector<const LogReading *> skipped;
    for (const LogReading &reading : readings) {
        if (reading.row)
            report.rows.push_back(*reading.row);
        else
            skipped.push_back(&reading);
    }
    std::sort(report.rows.begin(), report.rows.end(),
        [](const Row &a, const Row &b) { return before(a.file, b.file); });
    std::sort(skipped.begin(), skipped.end(),
        [](const LogReading *a, const LogReading *b) { return before(a->file, b->file); });
    for (const LogReading *reading : skipped)
        report.problems << QStringLiteral("Пропущен «%1»: %2.").arg(visible(reading->file), reading->problem);
    for (const Row &row : report.rows) {
        if (!row.run.totalsAgree())
            report.problems << disagreement(row);
    }
    return report;
}

bool fileBefore(const QString &a, const QString &b)
{
    return before(a, b);
}

QString shownFolder(const QString &folder)
{
    const QString absolute = QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + u'/' + folder;
    return QDir::toNativeSeparators(QDir::cleanPath(absolute));
}

} // namespace summary
