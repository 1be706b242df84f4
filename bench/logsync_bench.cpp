// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What syncing the log to the disk costs per accepted question: the time of
// TestLog::flush() for one question's lines (a header and three answer
// lines, as a tester who ticks three answers gives), with the sync to the
// disk, against the same lines only handed to the system. Run in the folder
// whose disk should be measured (the log goes to the current folder):
//   build-bench/bench/logsync_bench [questions]
// Prints median, p90, p99 and max in milliseconds for both.

#include "log/logfile.h"
#include "log/testlog.h"
#include "testing/questionbank.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures {
    double p50, p90, p99, max;
};

Figures figuresOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size())))]; };
    return { at(0.5), at(0.9), at(0.99), ms.back() };
}

const bank::Points answer { 40, 30, 20, 10, 5, -5, -1 };

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int questions = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("logsync-XXXXXX")));
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;

    // With the sync: the program's own log, question after question.
    std::vector<double> synced;
    {
        TestLog log;
        if (!log.create(QStringLiteral("synced.log")))
            return 2;
        log.writeHeader(u"Гость");
        log.flush();
        for (int q = 0; q < questions; ++q) {
            QElapsedTimer clock;
            clock.start();
            log.writeQuestion(q % 50 + 1);
            for (int k = 0; k < 3; ++k)
                log.writeAnswer(answer);
            if (!log.flush())
                return 3;
            synced.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        log.close();
    }

    // Without it: the same bytes written to a file of the same kind.
    std::vector<double> written;
    {
        logfile::Error error;
        logfile::File file = logfile::File::openNew("written.log", error);
        if (!file.isOpen())
            return 4;
        const QByteArray line
            = "Вопрос 1.\r\n  40   30   20   10    5   -5   -1\r\n"
              "  40   30   20   10    5   -5   -1\r\n  40   30   20   10    5   -5   -1\r\n";
        for (int q = 0; q < questions; ++q) {
            QElapsedTimer clock;
            clock.start();
            QByteArray bytes = line; // the writer gathers its lines too
            if (!file.write(bytes.constData(), std::size_t(bytes.size()), error))
                return 5;
            written.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }

    const Figures s = figuresOf(synced), w = figuresOf(written);
    std::printf(
        "per accepted question, %d questions, folder %s\n", questions, qPrintable(QDir::currentPath()));
    std::printf(
        "  flushed and synced:    p50 %.3f  p90 %.3f  p99 %.3f  max %.3f ms\n", s.p50, s.p90, s.p99, s.max);
    std::printf(
        "  written, not synced:   p50 %.3f  p90 %.3f  p99 %.3f  max %.3f ms\n", w.p50, w.p90, w.p99, w.max);
    return 0;
}
