// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How soon the «Сводка протоколов» window shows a big folder, and how
// responsive it stays meanwhile: makes N logs (10,000 by default) in a
// temporary folder under the current one, opens the window over it on the
// offscreen platform, five times, and measures from the opening to the
// first rows shown, to the table filled, and the longest the event loop
// was kept from a 5 ms timer while the folder was read:
//   QT_QPA_PLATFORM=offscreen build-bench/bench/summarywindow_bench [N]
//
// The logs are made as summary_bench makes them: a few runs written by the
// program's own log writer, whole, aborted and cut off, copied under N
// names of their own.

#include "log/logname.h"
#include "log/testlog.h"
#include "platform/application.h"
#include "platform/cp1251.h"
#include "summarywindow/summarywindow.h"
#include "testing/questionbank.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Templates = 10;

// A run of `questions` questions, with its results or without (cut off).
QByteArray templateRun(int t)
{
    const QString file = QStringLiteral("template-%1.log").arg(t);
    const int questions = t == 3 ? 20 : t == 7 ? 31 : bank::QuestionCount;
    TestLog log;
    if (!log.create(file))
        return {};
    log.writeHeader(u"x");
    bank::Points totals {};
    for (int q = 1; q <= questions; ++q) {
        const bank::Question &question = bank::questions()[q - 1];
        log.writeQuestion(q);
        const auto &points = question.answers[std::size_t((q + t) % int(question.answers.size()))].points;
        for (int p = 0; p < bank::PeopleCount; ++p)
            totals[p] += points[p];
        log.writeAnswer(points);
    }
    if (t != 3)
        log.writeResults(totals);
    log.close();
    QFile written(file);
    QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    written.remove();
    return bytes;
}

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double slowest(const std::vector<double> &ms)
{
    return *std::max_element(ms.begin(), ms.end());
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argv[0]);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("summarywindow-XXXXXX")));
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    std::vector<QByteArray> bodies;
    for (int t = 0; t < Templates; ++t) {
        const QByteArray bytes = templateRun(t);
        const qsizetype firstLine = bytes.indexOf("\r\n");
        if (firstLine < 0)
            return 2;
        bodies.push_back(bytes.mid(firstLine));
    }
    const QByteArray prefix = cp1251::encode(u"Тестируемый(ая): ");
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Гость %1").arg(i);
        QFile file(logname::fileNameFor(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return 3;
        file.write(prefix + cp1251::encode(name) + bodies[std::size_t(i % Templates)]);
    }
    QDir::setCurrent(QDir::tempPath());

    std::vector<double> firstRows, filled, stalls;
    for (int round = 0; round < 5; ++round) {
        SummaryWindow window;
        window.resize(1000, 600);
        window.show();
        QEventLoop loop;
        QElapsedTimer clock;
        double first = -1;
        double stall = 0;
        QElapsedTimer tick;
        QTimer beat;
        beat.setInterval(5);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const double gap = double(tick.nsecsElapsed()) / 1e6;
            stall = std::max(stall, gap);
            tick.restart();
        });
        QObject::connect(&window.live(), &LiveFolder::changed, [&] {
            if (first < 0 && window.runs().rowCount() > 0)
                first = double(clock.nsecsElapsed()) / 1e6;
        });
        QObject::connect(&window.live(), &LiveFolder::finished, &loop, &QEventLoop::quit);
        clock.start();
        tick.start();
        beat.start();
        window.openFolder(dir.path(), dir.path().toStdString());
        loop.exec();
        // The table filled and drawn once.
        window.repaint();
        filled.push_back(double(clock.nsecsElapsed()) / 1e6);
        beat.stop();
        firstRows.push_back(first);
        stalls.push_back(stall);
        if (window.runs().rowCount() != count)
            return 4;
    }
    std::printf("%d logs, folder %s\n", count, qPrintable(dir.path()));
    std::printf("  first rows shown:            median %.1f ms, slowest %.1f ms\n", median(firstRows),
        slowest(firstRows));
    std::printf(
        "  table filled and drawn:      median %.1f ms, slowest %.1f ms\n", median(filled), slowest(filled));
    std::printf(
        "  longest the loop was kept:   median %.1f ms, slowest %.1f ms\n", median(stalls), slowest(stalls));
    return 0;
}
