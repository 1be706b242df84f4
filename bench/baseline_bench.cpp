// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor the program is measured against: a bare Qt Widgets window with
// the program's menu bar and title picture, and nothing else.
//
//   baseline_bench startup        quits on the window's first paint
//   baseline_bench run N          N times 50 bare question dialogs with the
//                                 bank's texts, answered as the program's
//                                 scripted run answers them
//
// Measured exactly as kvarelin_bench measures the program.

#include "baredialogs.h"
#include "benchkit.h"

#include "testing/questionbank.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <memory>

using namespace benchkit;

namespace {

int qtArgc = 1;
char *qtArgv[2] = { nullptr, nullptr };

int currentMax = 0;

void answer(QWidget *window)
{
    if (auto *d = dynamic_cast<bare::QuestionDialog *>(window)) {
        for (int k = std::min(2, currentMax) - 1; k >= 0; --k)
            d->boxes[k]->click();
        d->yes->click();
    } else {
        error(QStringLiteral("run"), QStringLiteral("unexpected window"));
        window->close();
    }
}

void bareRuns(int count)
{
    Autopilot pilot(answer);
    for (int i = 1; i <= count; ++i) {
        QElapsedTimer clock;
        zeroCounts();
        clock.start();
        for (const bank::Question &q : bank::questions()) {
            QStringList answers;
            for (const bank::Answer &a : q.answers)
                answers << QString::fromUtf8(a.text);
            currentMax = q.maxChoices;
            auto dialog = std::make_unique<bare::QuestionDialog>(
                QString::fromUtf8(q.caption), QString::fromUtf8(q.text), answers);
            dialog->exec();
        }
        const std::int64_t ns = clock.nsecsElapsed();
        dumpCounts(QStringLiteral("run-%1").arg(i));
        sample(QStringLiteral("run"), ns);
        if (i <= 2 || i == count) {
            value(QStringLiteral("rss-after-%1").arg(i), residentKiB());
            value(QStringLiteral("heap-after-%1").arg(i), heapInUseBytes());
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("startup");
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;

    qtArgv[0] = argv[0];
    QApplication app(qtArgc, qtArgv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Кварелин"));
    QMenuBar *menu = window.menuBar();
    menu->addAction(QStringLiteral("Выход"));
    menu->addAction(QStringLiteral("Начать тестирование"));
    QMenu *help = menu->addMenu(QStringLiteral("Справка"));
    help->addAction(QStringLiteral("О тесте"));
    help->addAction(QStringLiteral("О программе"));
    help->addAction(QStringLiteral("Об авторах "));
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(QStringLiteral(":/title.bmp")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setCentralWidget(picture);

    afterFirstPaint(&window, [&] {
        if (mode == "run")
            bareRuns(count);
        if (mode != "startup")
            value(QStringLiteral("peak-rss"), peakResidentKiB());
        QCoreApplication::exit(0);
    });
    window.show();
    return app.exec();
}
