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
#include <optional>

namespace summary {
namespace {

// Sorts the runs of one name together and in the order they were made:
// "<имя>.1.log", "<имя>.2.log" … (the kept, earlier runs), then "<имя>.log".
struct SortKey {
    QStringView stem;
    qint64 kept; // the kept log's number; the newest run has none and goes last
};

SortKey sortKeyOf(QStringView file)
{
    const QStringView stem = file.chopped(4);
    const qsizetype dot = stem.lastIndexOf(u'.');
    if (dot >= 0 && dot + 1 < stem.size()) {
        bool number = false;
        const qint64 kept = stem.sliced(dot + 1).toLongLong(&number);
        if (number && stem[dot + 1].isDigit() && kept > 0)
            return { stem.left(dot), kept };
    }
    return { stem, std::numeric_limits<qint64>::max() };
}

struct Keyed {
    SortKey key;
    QStringView file;
    std::size_t index;
};

// The same as a.compare(b, Qt::CaseInsensitive): the units both begin
// with fold alike, so only what follows them is compared (from the start
// of a surrogate pair, whose folding takes both units).
int compareFolded(QStringView a, QStringView b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype common = 0;
    while (common < shorter && a[common] == b[common])
        ++common;
    if (common > 0 && a[common - 1].isHighSurrogate())
        --common;
    return a.sliced(common).compare(b.sliced(common), Qt::CaseInsensitive);
}

bool before(const Keyed &a, const Keyed &b)
{
    if (const int byStem = compareFolded(a.key.stem, b.key.stem))
        return byStem < 0;
    if (const int byStemExactly = a.key.stem.compare(b.key.stem))
        return byStemExactly < 0;
    if (a.key.kept != b.key.kept)
        return a.key.kept < b.key.kept;
    return a.file < b.file;
}

// Puts `items` in the order of their files' names: the keys are made once
// and sorted, then the items are moved along the cycles of that order.
template <typename T, typename FileOf> void sortByFile(std::vector<T> &items, FileOf fileOf)
{
    std::vector<Keyed> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        keys.push_back({ sortKeyOf(fileOf(items[i])), fileOf(items[i]), i });
    std::sort(keys.begin(), keys.end(), before);
    // The item that belongs at i is keys[i].index; each cycle of that
    // permutation is walked once, leaving one item aside.
    std::vector<bool> placed(items.size());
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (placed[start])
            continue;
        T aside = std::move(items[start]);
        std::size_t at = start;
        for (;;) {
            placed[at] = true;
            const std::size_t from = keys[at].index;
            if (from == start)
                break;
            items[at] = std::move(items[from]);
            at = from;
        }
        items[at] = std::move(aside);
    }
}

// A file not read, as a line of Report::problems tells it.
QString skipped(const QString &file, const QString &why)
{
    return QStringLiteral("Пропущен «%1»: %2.").arg(visible(file), why);
}

// The row of an entry that readLogs() or readEntry() gave, or why there is
// none (lower case, no full stop).
std::optional<Row> rowOf(logfolder::Entry &entry, const QString &file, QString &problem)
{
    if (entry.error.problem != logfolder::Problem::None) {
        problem = logfile::reasonFor(entry.error, logfile::Where::ReadingFile);
        return std::nullopt;
    }
    logreader::Reading reading
        = logreader::readLog(QByteArrayView(entry.bytes.data(), qsizetype(entry.bytes.size())));
    if (!reading.run) {
        problem = std::move(reading.problem);
        return std::nullopt;
    }
    return Row { file, std::move(*reading.run), entry.modified };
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

// A file not read, and why (lower case, no full stop).
struct Skipped {
    QString file;
    QString problem;
};

// Puts the report's rows and the files not read in the order of their
// files, and tells each file not read and each run whose totals disagree
// in Report::problems.
void putInOrder(Report &report, std::vector<Skipped> &skips)
{
    sortByFile(report.rows, [](const Row &row) { return QStringView(row.file); });
    sortByFile(skips, [](const Skipped &skip) { return QStringView(skip.file); });
    for (const Skipped &skip : skips)
        report.problems << skipped(skip.file, skip.problem);
    for (const Row &row : report.rows) {
        if (!row.run.totalsAgree())
            report.problems << disagreement(row);
    }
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
    report.folder = shownFolder(folder);
    std::vector<Skipped> skips;
    logfolder::Error error;
    const bool read = logfolder::readLogs(
        native, logreader::MaxLogSize,
        [&](logfolder::Entry &&entry) {
            QString file = terminal::nameText(entry.name);
            QString problem;
            if (std::optional<Row> row = rowOf(entry, file, problem))
                report.rows.push_back(std::move(*row));
            else
                skips.push_back({ std::move(file), std::move(problem) });
        },
        error);
    if (!read) {
        if (why)
            *why = logfile::reasonFor(error, logfile::Where::ReadingFolder);
        report.rows.clear();
        return false;
    }
    putInOrder(report, skips);
    return true;
}

bool readOne(const std::string &nativeFolder, const std::string &nativeName, Row &row, QString *problem)
{
    std::optional<LogReading> reading;
    logfolder::Error error;
    const bool read = logfolder::readNamedLogs(
        nativeFolder, { nativeName }, logreader::MaxLogSize,
        [&](logfolder::Entry &&entry) {
            // Asked for by name, what is no log of the folder is not there.
            if (entry.error.problem == logfolder::Problem::BadName) {
                entry.error = logfolder::Error();
                entry.error.problem = logfolder::Problem::NotFound;
            }
            reading = readEntry(std::move(entry));
        },
        error);
    if (!read) {
        if (problem)
            *problem = logfile::reasonFor(error, logfile::Where::ReadingFolder);
        return false;
    }
    if (!reading->row) {
        if (problem)
            *problem = skipped(reading->file, reading->problem);
        return false;
    }
    row = std::move(*reading->row);
    return true;
}

LogReading readEntry(logfolder::Entry &&entry)
{
    LogReading reading;
    reading.file = terminal::nameText(entry.name);
    reading.row = rowOf(entry, reading.file, reading.problem);
    return reading;
}

Report reportOf(const QString &folder, const std::vector<LogReading> &readings)
{
    Report report;
    report.folder = folder;
    std::vector<Skipped> skips;
    for (const LogReading &reading : readings) {
        if (reading.row)
            report.rows.push_back(*reading.row);
        else
            skips.push_back({ reading.file, reading.problem });
    }
    putInOrder(report, skips);
    return report;
}

bool fileBefore(const QString &a, const QString &b)
{
    return before(Keyed { sortKeyOf(a), a, 0 }, Keyed { sortKeyOf(b), b, 1 });
}

QString shownFolder(const QString &folder)
{
    // Put together as text: QDir would take the name through the file
    // name encoding and back, which loses a name in another code page.
    const QString absolute = QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + u'/' + folder;
    return QDir::toNativeSeparators(QDir::cleanPath(absolute));
}

} // namespace summary
