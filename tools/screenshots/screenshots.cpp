// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the README's screenshots of every window, offscreen, through the
// program's own code paths: build with the "screenshots" target and run
//   QT_QPA_PLATFORM=offscreen build/tools/screenshots/kvarelin_screenshots docs/screenshots
//
// On a real window system the frames are the desktop's (or, on Wayland, the
// client's own decoration), which a window's grab() leaves out. With
// KVARELIN_SCREENSHOT_DISPLAY naming an X display, each window is shown,
// given a moment to be drawn and framed, and the whole of that display's
// screen is taken with ImageMagick's import: the X server the window system
// draws into (Xvfb, or the one a nested compositor's window is on), as
// tests/scripts/on_desktop.sh passes it in KVARELIN_XVFB_DISPLAY.

#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "log/logname.h"
#include "log/testlog.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "platform/cp1251.h"
#include "platform/messagebox.h"
#include "summarywindow/summarywindow.h"
#include "testing/namedialog.h"
#include "testing/questionbank.h"
#include "testing/questiondialog.h"
#include "testing/resultsdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

QDir out;

// Takes the whole screen of `display` once `w` has had time to be drawn.
bool saveScreen(QWidget *w, const QString &display, const QString &path)
{
    w->activateWindow();
    QEventLoop settle;
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();
    return QProcess::execute(QStringLiteral("import"),
               { QStringLiteral("-display"), display, QStringLiteral("-window"), QStringLiteral("root"),
                   path })
        == 0;
}

void save(QWidget *w, const QString &name)
{
    const QString path = out.filePath(name + QStringLiteral(".png"));
    const QString display = qEnvironmentVariable("KVARELIN_SCREENSHOT_DISPLAY");
    if (!(display.isEmpty() ? w->grab().save(path) : saveScreen(w, display, path)))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Grabs whatever modal window `open` brings up, then closes it with `close`.
void grabModal(
    const QString &name, const std::function<void()> &open, const std::function<void(QWidget *)> &close)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        save(w, name);
        close(w);
    });
    poll->start();
    open();
}

void pressButton(QWidget *w, const QString &text)
{
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (b->text() == text) {
            b->click();
            return;
        }
    }
}

void question(int number, const QString &ticks, const QString &name)
{
    fillQuestion(MainForm->CurrentQuestion, number);
    TOKBottomDlg dialog(nullptr, MainForm->CurrentQuestion);
    for (QChar letter : ticks)
        dialog.findChild<QCheckBox *>(QStringLiteral("Choice") + letter)->setChecked(true);
    dialog.show();
    save(&dialog, name);
}

// A run of an evening, written by the program's own log writer into the
// current folder: `answers` picks the answers ticked for each question.
void writeRun(const QString &name, int questions, bool results, int answers)
{
    TestLog log;
    if (!log.create(logname::fileNameFor(name)))
        return;
    log.writeHeader(name);
    logformat::Points totals {};
    for (int q = 1; q <= questions; ++q) {
        log.writeQuestion(q);
        const auto &choices = bank::questions()[std::size_t(q - 1)].answers;
        const auto &points = choices[std::size_t((q * answers) % int(choices.size()))].points;
        log.writeAnswer(points);
        for (int p = 0; p < bank::PeopleCount; ++p)
            totals[std::size_t(p)] += points[std::size_t(p)];
    }
    if (results)
        log.writeResults(totals);
    log.close();
}

// «Сводка протоколов» over an evening of nine runs, one of them unfinished,
// one broken off.
void summaryWindow()
{
    QTemporaryDir evening;
    const QString before = QDir::currentPath();
    QDir::setCurrent(evening.path());
    writeRun(QStringLiteral("Лютиэн"), 50, true, 1);
    writeRun(QStringLiteral("Берен"), 50, true, 2);
    writeRun(QStringLiteral("Финрод"), 50, true, 3);
    writeRun(QStringLiteral("Гость"), 17, true, 4);
    writeRun(QStringLiteral("Гость"), 50, true, 5);
    writeRun(QStringLiteral("Эльвинг"), 50, true, 6);
    writeRun(QStringLiteral("Тургон"), 23, false, 7);
    writeRun(QStringLiteral("Идриль"), 50, true, 8);
    writeRun(QStringLiteral("Маэдрос"), 50, true, 9);
    QDir::setCurrent(before);
    SummaryWindow window;
    QEventLoop read;
    QObject::connect(&window.live(), &LiveFolder::finished, &read, &QEventLoop::quit);
    window.openFolder(evening.path(), evening.path().toStdString());
    read.exec();
    window.resize(1000, 600);
    window.show();
    save(&window, QStringLiteral("summary-window"));
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argv[0]);
    out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    out.mkpath(QStringLiteral("."));

    createMainWindow(app);
    MainForm->show();
    save(MainForm, QStringLiteral("main-window"));

    const auto ok = [](QWidget *w) { pressButton(w, QStringLiteral("OK")); };
    grabModal(
        QStringLiteral("about-test"), [] { Application::formOnce(AboutBox1).showModal(); }, ok);
    grabModal(
        QStringLiteral("about-program"), [] { Application::formOnce(AboutBox2).showModal(); }, ok);
    grabModal(
        QStringLiteral("about-authors"), [] { Application::formOnce(AboutBox).showModal(); }, ok);

    {
        TInsertNameDlg dialog;
        dialog.Edit1->setText(QStringLiteral("Гость"));
        dialog.show();
        save(&dialog, QStringLiteral("name-dialog"));
    }
    question(1, QStringLiteral("AC"), QStringLiteral("question-1"));
    question(25, QStringLiteral("BFM"), QStringLiteral("question-25"));
    question(48, QString(), QStringLiteral("question-48"));

    grabModal(
        QStringLiteral("abort-prompt"),
        [] {
            msgbox::show(QStringLiteral("Прервать тестирование?"), QStringLiteral("Преравть"),
                msgbox::YesNo | msgbox::IconQuestion);
        },
        [](QWidget *w) { pressButton(w, QStringLiteral("Нет")); });
    grabModal(
        QStringLiteral("too-many-answers"),
        [] {
            msgbox::show(QStringLiteral("Вы выбрали слишком много ответов"), QStringLiteral("Ошибка"),
                msgbox::IconError | msgbox::Ok);
        },
        ok);

    {
        TOKBottomDlg1 dialog;
        const int totals[] = { 50, 45, 25, 40, 45, 10, -6 };
        QLabel *values[] = { dialog.VaniarLab, dialog.NoldorLab, dialog.TeleriLab, dialog.SindarLab,
            dialog.NandorLab, dialog.AvariLab, dialog.ElleriLab };
        for (int p = 0; p < 7; ++p)
            values[p]->setText(QString::number(totals[p]));
        dialog.show();
        save(&dialog, QStringLiteral("results"));
    }
    summaryWindow();
    return 0;
}
