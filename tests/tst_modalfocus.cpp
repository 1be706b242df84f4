// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard stays in an open modal window when the window it blocks is
// clicked, with a real click of the window system's pointer: run by
// tests/scripts/on_desktop.sh, whose Xvfb screen (KVARELIN_XVFB_DISPLAY)
// the compositor or window manager draws into, the test finds the main
// window on that screen, clicks it with xdotool and types Tab and Enter,
// which must reach the open "О тесте" and close it through its OK button.
// Elsewhere (offscreen, no xdotool or ImageMagick) it skips. With
// KVARELIN_KEEP_SHOTS naming a folder, a screen on which the main window
// was not found is kept there, with the picture it was looked for by.

#include "info/aboutbox1.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "support/modalresponder.h"
#include "support/screenshot.h"
#include "support/testmain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <optional>

namespace {

using screenshot::display;
using screenshot::find;
using screenshot::screen;

bool xdotool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display());
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace

class TestModalFocus : public QObject {
    Q_OBJECT
private slots:
    void clickOnTheBlockedWindowLeavesTheKeysToTheModalOne();
};

void TestModalFocus::clickOnTheBlockedWindowLeavesTheKeysToTheModalOne()
{
    if (display().isEmpty())
        QSKIP("not on a screen of on_desktop.sh");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        QSKIP("xdotool or ImageMagick's import is missing");
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    // Pieces of the main window's picture, to find the window on the screen
    // by where the dialog does not cover it.
    const QImage picture = MainForm->Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(picture.devicePixelRatio() == 1.0);
    QList<QRect> pieces;
    for (const double down : { 0.08, 0.25, 0.5, 0.75, 0.92 }) {
        for (const double across : { 0.08, 0.25, 0.5, 0.75, 0.92 })
            pieces.append(
                QRect(qRound(picture.width() * across) - 16, qRound(picture.height() * down) - 16, 32, 32));
    }

    // Where a piece of the picture stands on the screen now: the first one
    // the dialog does not cover. On a failure the screen is kept where
    // KVARELIN_KEEP_SHOTS says.
    const auto locate = [&]() -> std::optional<QPoint> {
        const QImage shot = screen();
        for (const QRect &piece : pieces) {
            if (const QList<QPoint> found = find(shot, picture.copy(piece), 1); !found.isEmpty())
                return found.first() + QPoint(16, 16);
        }
        if (const QString keep = qEnvironmentVariable("KVARELIN_KEEP_SHOTS"); !keep.isEmpty()) {
            shot.save(keep + QStringLiteral("/screen.png"));
            picture.save(keep + QStringLiteral("/picture.png"));
        }
        return std::nullopt;
    };
    const auto moveTo = [](QPoint target) {
        xdotool({ QStringLiteral("mousemove"), QString::number(target.x()), QString::number(target.y()) });
    };
    // The pointer goes over the main window before the dialog opens: weston
    // on X11 now and then loses the keyboard when the pointer first comes
    // into its window.
    std::optional<QPoint> before;
    (void)QTest::qWaitFor([&] { return bool(before = locate()); }, 10000);
    QVERIFY2(before, "the main window is not on the screen");
    moveTo(*before);
    QTest::qWait(1000);

    ModalResponder responder(30000);
    bool closed = false;
    QString trouble;
    responder.then(QStringLiteral("TAboutBox1"), [&](QWidget *w) {
        QPointer<QWidget> box = w;
        // The keyboard in the dialog first: Qt's Wayland client knows that
        // only from the compositor's keyboard focus, its focus window.
        if (!QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == w->windowHandle(); }, 10000)) {
            trouble = QStringLiteral("«О тесте» was never active");
            act::press(w, QStringLiteral("OK"));
            return;
        }
        QTest::qWait(500);
        const std::optional<QPoint> target = locate();
        if (!target) {
            trouble = QStringLiteral("the main window is not on the screen");
            act::press(w, QStringLiteral("OK"));
            return;
        }
        // A click as a hand makes it, the button held a moment; the pointer
        // stays over the compositor's window, which takes the keys then.
        moveTo(*target);
        QTest::qWait(300);
        xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") });
        QTest::qWait(120);
        xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") });
        QTest::qWait(1000);
        xdotool({ QStringLiteral("key"), QStringLiteral("Tab") });
        QTest::qWait(300);
        xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
        for (int i = 0; i < 30 && box && box->isVisible(); ++i)
            QTest::qWait(100);
        closed = !box || !box->isVisible();
        if (!closed) {
            trouble = QStringLiteral("Tab and Enter after the click did not reach «О тесте»");
            act::press(w, QStringLiteral("OK"));
        }
    });
    Application::formOnce(AboutBox1).showModal();
    QVERIFY2(responder.finished(), qPrintable(responder.report()));
    QVERIFY2(closed, qPrintable(trouble));
}

KV_GUI_TEST_MAIN(TestModalFocus)
#include "tst_modalfocus.moc"
