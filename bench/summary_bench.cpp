// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long `kvarelin --summary` takes over a big folder: makes N logs
// (10,000 by default) in a temporary folder under the current one, then
// reads them back with the summary's own code, five times, and lays out
// the table and the CSV:
//   build-bench/bench/summary_bench [N] [--keep]
// Prints the median and the slowest of the five for each step. --keep
// leaves the folder there, to time the program itself on it.
//
// Fifty runs are written by the program's own log writer (TestLog), whole,
// aborted and cut ones; the N files are copies of them, each under a name
// of its own on its first line, so the folder is made in seconds instead
// of syncing N × 52 writes to the disk.

#include "log/logname.h"
#include "log/testlog.h"
#include "platform/cp1251.h"
#include "summary/csv.h"
#include "summary/report.h"
#include "summary/table.h"
#include "testing/questionbank.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Templates = 50;

// Runs of every kind: mostly whole, some aborted at a question, some cut
// off; the answers picked by a fixed rule within each question's maximum.
QByteArray templateRun(int t)
{
    const QString file = QStringLiteral("template-%1.log").arg(t);
    const int questions = t % 10 == 7 ? t % 50 : t % 10 == 3 ? 20 + t % 30 : bank::QuestionCount;
    const bool results = t % 10 != 3;
    TestLog log;
    if (!log.create(file))
        return {};
    log.writeHeader(u"x");
    bank::Points totals {};
    unsigned pick = 2654435761u * unsigned(t + 1);
    for (int q = 1; q <= questions; ++q) {
        const bank::Question &question = bank::questions()[q - 1];
        log.writeQuestion(q);
        const int count = int(question.answers.size());
        const int ticks = 1 + int(pick % unsigned(question.maxChoices));
        for (int k = 0; k < count; ++k) {
            pick = pick * 1103515245u + 12345u;
            if (int((pick >> 16) % unsigned(count)) < ticks) {
                for (int p = 0; p < bank::PeopleCount; ++p)
                    totals[p] += question.answers[std::size_t(k)].points[p];
                log.writeAnswer(question.answers[std::size_t(k)].points);
            }
        }
    }
    if (results)
        log.writeResults(totals);
    log.close();
    QFile written(file);
    QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    written.remove();
    return bytes;
}

const QStringList names = {
    QStringLiteral("Лютиэн"),
    QStringLiteral("Берен"),
    QStringLiteral("Финрод"),
    QStringLiteral("Галадриэль"),
    QStringLiteral("Тургон"),
    QStringLiteral("Идриль"),
    QStringLiteral("Маэдрос"),
    QStringLiteral("Кирдан"),
    QStringLiteral("Эльвинг"),
    QStringLiteral("Трандуил"),
    QStringLiteral("Леголас"),
    QStringLiteral("Арвен"),
};

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int count = 10000;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--keep")
            keep = true;
        else
            count = std::max(1, std::atoi(argv[i]));
    }
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("summary-XXXXXX")));
    dir.setAutoRemove(!keep);
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;

    std::vector<QByteArray> bodies; // each template without its first line
    for (int t = 0; t < Templates; ++t) {
        const QByteArray bytes = templateRun(t);
        const qsizetype firstLine = bytes.indexOf("\r\n");
        if (firstLine < 0)
            return 2;
        bodies.push_back(bytes.mid(firstLine));
    }
    const QByteArray prefix = cp1251::encode(u"Тестируемый(ая): ");
    for (int i = 0; i < count; ++i) {
        const QString name
            = i < names.size() ? names[i] : QStringLiteral("%1 %2").arg(names[i % names.size()]).arg(i);
        QFile file(logname::fileNameFor(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return 3;
        file.write(prefix + cp1251::encode(name) + bodies[std::size_t(i % Templates)]);
    }
    QDir::setCurrent(QDir::tempPath());

    std::vector<double> reading, tabling, csvs;
    summary::Report report;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        if (!summary::readFolder(dir.path(), report) || report.rows.size() != std::size_t(count))
            return 4;
        reading.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const QString table = summary::table(report);
        tabling.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const QByteArray csv = summary::csv(report);
        csvs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (table.isEmpty() || csv.isEmpty())
            return 5;
    }
    std::printf(
        "%d logs (%d problems), folder %s\n", count, int(report.problems.size()), qPrintable(dir.path()));
    std::printf("  read and check every log:  median %.1f ms, slowest %.1f ms\n", median(reading),
        *std::max_element(reading.begin(), reading.end()));
    std::printf("  lay out the table:         median %.1f ms, slowest %.1f ms\n", median(tabling),
        *std::max_element(tabling.begin(), tabling.end()));
    std::printf("  make the CSV:              median %.1f ms, slowest %.1f ms\n", median(csvs),
        *std::max_element(csvs.begin(), csvs.end()));
    return 0;
}
