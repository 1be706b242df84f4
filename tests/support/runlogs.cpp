// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/runlogs.h"

#include "log/logname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace runlogs {

std::vector<int> ticked(int q)
{
    const int count = int(bank::questions()[q - 1].answers.size());
    const int other = q % count;
    return other == 0 ? std::vector<int> { 0 } : std::vector<int> { 0, other };
}

Totals expectedTotals(int questions)
{
    Totals totals {};
    for (int q = 1; q <= questions; ++q) {
        for (int k : ticked(q)) {
            for (int p = 0; p < bank::PeopleCount; ++p)
                totals[p] += bank::questions()[q - 1].answers[std::size_t(k)].points[p];
        }
    }
    return totals;
}

bank::Points pointsOf(const Totals &totals)
{
    bank::Points points {};
    for (int p = 0; p < bank::PeopleCount; ++p)
        points[p] = std::int32_t(totals[p]);
    return points;
}

bool writeQuestions(TestLog &log, int to, int from)
{
    bool flushed = true;
    for (int q = from; q <= to; ++q) {
        log.writeQuestion(q);
        for (int k : ticked(q))
            log.writeAnswer(bank::questions()[q - 1].answers[std::size_t(k)].points);
        flushed = log.flush() && flushed;
    }
    return flushed;
}

QString writeRun(const QString &name, int questions, Ending ending, const Totals *claimed)
{
    TestLog log;
    if (!log.create(logname::fileNameFor(name)))
        return QStringLiteral("<not created: %1>").arg(log.errorText());
    log.writeHeader(name);
    log.flush();
    writeQuestions(log, questions);
    if (ending == Ending::Results)
        log.writeResults(pointsOf(claimed ? *claimed : expectedTotals(questions)));
    log.close();
    return log.fileName();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

bool makeSymbolicLink(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    // Wine answers yes without making anything, so the link is looked for.
    return CreateSymbolicLinkW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(link).utf16()),
               reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()),
               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
        != 0
        && QFileInfo(link).isSymLink();
#else
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
#endif
}

} // namespace runlogs
