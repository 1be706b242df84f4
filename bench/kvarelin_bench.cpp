// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as app/main.cpp makes it (what it prepares before the
// application object, the application object, the main window, the look
// at the start folder once the event loop runs, the event loop), plus what
// a benchmark needs once the main window has had its first paint:
//
//   kvarelin_bench startup        quits at once: process start to first paint
//   kvarelin_bench mapped T0      quits once the main window is mapped; prints
//                                 the time since T0 (monotonic ns, from the parent)
//   kvarelin_bench run N          N scripted test runs through "Начать тестирование",
//                                 the log in a temporary folder; wall time of each,
//                                 resident memory and heap after the first two and the last
//   kvarelin_bench dialogs N      N rounds of: the name dialog, every question
//                                 dialog of the bank, the results dialog; build
//                                 to first paint (their bare twins are
//                                 baseline_bench's, with its windows' icon)
//   kvarelin_bench keys N D       N scripted runs with "Да" on every question
//                                 by Return through the X server, D ms after
//                                 the question is on screen; the time from
//                                 the key to the next question's first paint
//   kvarelin_bench keptlogs K N   N runs in a folder that already holds the
//                                 tester's log and K kept earlier logs; the
//                                 time from "Да" in the name dialog to the
//                                 first question's first paint
//
// The command line is the benchmark's own; Qt sees only the program's name,
// as in the program.

#include "benchkit.h"

#include "running.h"

#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "log/logfile.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/look.h"
#include "platform/platformchoice.h"
#include "platform/startfolder.h"
#include "platform/waylandframes.h"
#include "testing/namedialog.h"
#include "testing/questionbank.h"
#include "testing/questiondialog.h"
#include "testing/resultsdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <type_traits>

using namespace benchkit;

namespace {

const QString testerName = QStringLiteral("Бенчмарк");

int answersFor(int maxChoices)
{
    return std::min(2, maxChoices);
}

// What a tester in a hurry does: a name, answers B and A (fewer when the
// question allows fewer), "Да", and "OK" on the results.
void answer(QWidget *window)
{
    if (auto *d = qobject_cast<TInsertNameDlg *>(window)) {
        d->Edit1->setText(testerName);
        d->OKBtn->click();
    } else if (auto *d = qobject_cast<TOKBottomDlg *>(window)) {
        for (int k = answersFor(MainForm->CurrentQuestion.MaxChoices) - 1; k >= 0; --k)
            d->choiceBox(k)->click();
        d->OKBtn->click();
    } else if (auto *d = qobject_cast<TOKBottomDlg1 *>(window)) {
        d->OKBtn->click();
    } else {
        error(QStringLiteral("run"),
            QStringLiteral("unexpected window %1 \"%2\"")
                .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle()));
        if (auto *box = qobject_cast<QMessageBox *>(window); box && !box->buttons().isEmpty())
            box->buttons().first()->click();
        else
            window->close();
    }
}

// The number of lines a completed run of the script writes.
qsizetype expectedLogLines()
{
    qsizetype lines = 2 + bank::QuestionCount + 1 + bank::PeopleCount + 3;
    for (const bank::Question &q : bank::questions())
        lines += answersFor(q.maxChoices);
    return lines;
}

void scriptedRuns(int count)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        error(QStringLiteral("run"), QStringLiteral("no temporary folder"));
        return;
    }
    Autopilot pilot(answer);
    const QString logPath = folder.filePath(testerName + QStringLiteral(".log"));
    for (int i = 1; i <= count; ++i) {
        QElapsedTimer clock;
        zeroCounts();
        clock.start();
        MainForm->N2->trigger();
        const std::int64_t ns = clock.nsecsElapsed();
        dumpCounts(QStringLiteral("run-%1").arg(i));
        sample(QStringLiteral("run"), ns);

        QFile log(logPath);
        if (!log.open(QIODevice::ReadOnly) || log.readAll().count("\r\n") != expectedLogLines())
            error(QStringLiteral("run"), QStringLiteral("run %1 did not write a complete log").arg(i));
        if (i <= 2 || i == count) {
            value(QStringLiteral("rss-after-%1").arg(i), residentKiB());
            value(QStringLiteral("heap-after-%1").arg(i), heapInUseBytes());
        }
    }
    QDir::setCurrent(QDir::tempPath());
}

// The scripted run with "Да" by the keyboard on every question, `delayMs`
// after it is on screen: what a tester feels between one question and the
// next, the log's writing and syncing included.
void keyedRuns(int count, int delayMs)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        error(QStringLiteral("keys"), QStringLiteral("no temporary folder"));
        return;
    }
    KeyClock keys;
    Autopilot pilot([&keys, delayMs](QWidget *window) {
        if (auto *d = qobject_cast<TOKBottomDlg *>(window)) {
            keys.shown(QStringLiteral("key-to-question"));
            for (int k = answersFor(MainForm->CurrentQuestion.MaxChoices) - 1; k >= 0; --k)
                d->choiceBox(k)->click();
            keys.keyAfter(d, delayMs, [d] { d->OKBtn->click(); });
            return;
        }
        keys.shown(QStringLiteral("key-to-results"));
        answer(window);
    });
    const QString logPath = folder.filePath(testerName + QStringLiteral(".log"));
    for (int i = 1; i <= count; ++i) {
        MainForm->N2->trigger();
        QFile log(logPath);
        if (!log.open(QIODevice::ReadOnly) || log.readAll().count("\r\n") != expectedLogLines())
            error(QStringLiteral("keys"), QStringLiteral("run %1 did not write a complete log").arg(i));
    }
    QDir::setCurrent(QDir::tempPath());
}

// Shown modally as the program shows it.
template <typename Make> void measure(const QString &label, int round, Make make)
{
    measureDialog(label, round, make, [](auto &dialog) {
        if constexpr (std::is_base_of_v<ModalForm, std::remove_reference_t<decltype(dialog)>>)
            dialog.showModal();
        else
            dialog.exec();
    });
}

void dialogRounds(int rounds)
{
    for (int round = 1; round <= rounds; ++round) {
        measure(QStringLiteral("name"), round, [] {
            auto d = std::make_unique<TInsertNameDlg>();
            InsertNameDlg = d.get();
            return d;
        });
        InsertNameDlg = nullptr;

        for (int q = 1; q <= bank::QuestionCount; ++q) {
            // As the driver does it: clear, load the question, build from a copy.
            measure(QStringLiteral("question"), round, [q] {
                MainForm->ClearAnswers();
                fillQuestion(MainForm->CurrentQuestion, q);
                auto d = std::make_unique<TOKBottomDlg>(nullptr, MainForm->CurrentQuestion);
                OKBottomDlg = d.get();
                return d;
            });
            OKBottomDlg = nullptr;
        }

        measure(QStringLiteral("results"), round, [] {
            auto d = std::make_unique<TOKBottomDlg1>();
            OKBottomDlg1 = d.get();
            QLabel *values[bank::PeopleCount] = { d->VaniarLab, d->NoldorLab, d->TeleriLab, d->SindarLab,
                d->NandorLab, d->AvariLab, d->ElleriLab };
            for (int p = 0; p < bank::PeopleCount; ++p)
                values[p]->setText(QString::asprintf("%d", Scores[p]));
            return d;
        });
        OKBottomDlg1 = nullptr;
    }
}

// From "Да" in the name dialog to the first question dialog's first paint,
// in a folder that holds the tester's log and `kept` earlier ones, whose
// names the start has to step past. Each run then goes on as the script
// does, and its log becomes one more kept one.
void keptLogRuns(int kept, int count)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        error(QStringLiteral("keptlogs"), QStringLiteral("no temporary folder"));
        return;
    }
    for (int n = 0; n <= kept; ++n) {
        QFile file(
            n == 0 ? testerName + QStringLiteral(".log") : testerName + QStringLiteral(".%1.log").arg(n));
        if (!file.open(QIODevice::WriteOnly) || file.write("\r\n") != 2) {
            error(QStringLiteral("keptlogs"), QStringLiteral("could not make %1").arg(file.fileName()));
            return;
        }
    }
    QElapsedTimer clock;
    std::int64_t ns = -1;
    Autopilot pilot([&](QWidget *window) {
        if (auto *d = qobject_cast<TInsertNameDlg *>(window)) {
            d->Edit1->setText(testerName);
            clock.start();
            d->OKBtn->click();
            return;
        }
        if (qobject_cast<TOKBottomDlg *>(window) && ns < 0)
            ns = clock.nsecsElapsed();
        answer(window);
    });
    for (int i = 1; i <= count; ++i) {
        ns = -1;
        MainForm->N2->trigger();
        if (ns < 0)
            error(QStringLiteral("keptlogs"), QStringLiteral("run %1 showed no question").arg(i));
        sample(QStringLiteral("first-question"), ns);
    }
    QDir::setCurrent(QDir::tempPath());
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("startup");
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const std::int64_t since = argc > 2 ? std::atoll(argv[2]) : 0;
    const int keptRuns = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;

    // What app/main.cpp does before the application object, in its order.
    logfile::prepareProcess();
    platformchoice::apply();
    look::prepareFontEngine();
    waylandframes::prepare();
    display::check();
    markRunning();
    Application app(argv[0]);
    try {
        createMainWindow(app);
        QTimer::singleShot(0, &app, guarded(startfolder::warnIfLost));
        if (mode == "mapped") {
            afterMapped(MainForm, since, [](std::int64_t ns) {
                sample(QStringLiteral("mapped"), ns);
                Application::terminate();
            });
        } else {
            afterFirstPaint(MainForm, [&] {
                if (mode == "run")
                    scriptedRuns(count);
                else if (mode == "dialogs")
                    dialogRounds(count);
                else if (mode == "keys")
                    keyedRuns(count, argc > 3 ? std::atoi(argv[3]) : 50);
                else if (mode == "keptlogs")
                    keptLogRuns(std::atoi(argv[2]), keptRuns);
                if (mode != "startup")
                    value(QStringLiteral("peak-rss"), peakResidentKiB());
                Application::terminate();
            });
        }
        app.run();
    } catch (const std::exception &error) {
        msgbox::showError(error);
    }
    return 0;
}
