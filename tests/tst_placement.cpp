// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where mutter puts the program's dialogs and message boxes on GNOME's
// Wayland session without X, where the compositor alone places windows:
// over the main window, as GNOME places a dialog of a window. mutter puts
// the middle of a dialog's frame over the middle of its parent's and its
// top a third of the room down (twice as much below it as above), within
// the screen. Run by tests/scripts/on_desktop.sh mutter-wayland, whose
// Xvfb screen (KVARELIN_XVFB_DISPLAY) mutter draws into: the test finds
// the main window and the dialog on that screen by their own pixels and
// compares their frames, within 2 pixels. Elsewhere it skips. With
// KVARELIN_KEEP_SHOTS naming a folder, every screen it judged is kept
// there, named after the window.

#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "mainwindow/mainform.h"
#include "platform/messagebox.h"
#include "support/everydialog.h"
#include "support/modalresponder.h"
#include "support/screenshot.h"
#include "support/testmain.h"
#include "testing/namedialog.h"
#include "testing/questiondialog.h"
#include "testing/resultsdialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

using screenshot::display;
using screenshot::find;
using screenshot::screen;

// Pieces of a window's own picture that tell it from everything else: the
// ones of most colours (text, the title picture), not the plain face.
QList<QRect> telltalePieces(const QImage &picture)
{
    constexpr int side = 24;
    QList<QPair<int, QRect>> scored;
    for (int y = 4; y + side + 4 <= picture.height(); y += side / 2) {
        for (int x = 4; x + side + 4 <= picture.width(); x += side / 2) {
            QSet<QRgb> colours;
            for (int py = 0; py < side; py += 2) {
                for (int px = 0; px < side; px += 2)
                    colours.insert(picture.pixel(x + px, y + py));
            }
            scored.append({ int(colours.size()), QRect(x, y, side, side) });
        }
    }
    std::stable_sort(
        scored.begin(), scored.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<QRect> pieces;
    for (qsizetype i = 0; i < scored.size() && pieces.size() < 8; ++i) {
        if (scored[i].first >= 6)
            pieces.append(scored[i].second);
    }
    return pieces;
}

// The top left corner of `widget`'s window content on `shot`: where two of
// its telltale pieces, each found once, agree.
std::optional<QPoint> locate(const QImage &shot, QWidget *widget, const QImage &picture, const QPoint &offset)
{
    std::optional<QPoint> agreed;
    int agreeing = 0;
    for (const QRect &piece : telltalePieces(picture)) {
        const QList<QPoint> found = find(shot, picture.copy(piece), 2);
        if (found.size() != 1)
            continue;
        const QPoint origin = found.first() - piece.topLeft() - offset;
        if (agreed && *agreed == origin) {
            if (++agreeing >= 2)
                return agreed;
        } else if (!agreed) {
            agreed = origin;
            agreeing = 1;
        }
    }
    Q_UNUSED(widget);
    return std::nullopt;
}

QImage pictureOf(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The whole frame of a window whose content stands at `contentOrigin`.
QRect frameAt(QWidget *window, const QPoint &contentOrigin)
{
    const QMargins margins = window->windowHandle()->frameMargins();
    return QRect(contentOrigin, window->size()).marginsAdded(margins);
}

// mutter's place for a dialog frame of `size` over `parent`, kept within
// the screen.
QPoint muttersPlace(const QRect &parent, QSize size, const QRect &screen)
{
    const int x = parent.x() + parent.width() / 2 - size.width() / 2;
    const int y = parent.y() + (parent.height() - size.height()) / 3;
    return { std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())),
        std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())) };
}

} // namespace

// The main window's frame on `shot`, by its title picture.
std::optional<QRect> mainFrame(const QImage &shot)
{
    static const QImage picture = pictureOf(MainForm->Panel1);
    const std::optional<QPoint> origin
        = locate(shot, MainForm, picture, MainForm->Panel1->mapTo(MainForm, QPoint()));
    if (!origin)
        return std::nullopt;
    return frameAt(MainForm, *origin);
}

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogStandsOverTheMainWindow_data();
    void dialogStandsOverTheMainWindow();

private:
    // The main window's frame and mutter's screen, found once.
    QRect m_main;
    QRect m_screen;
};

void TestPlacement::initTestCase()
{
    if (display().isEmpty() || qEnvironmentVariable("KVARELIN_DESKTOP") != QLatin1String("mutter-wayland"))
        QSKIP("not under mutter on Wayland (on_desktop.sh mutter-wayland)");
    if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        QSKIP("ImageMagick's import is missing");
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    // Found twice at the same place: mutter may show a new window a moment
    // elsewhere before it places it.
    std::optional<QRect> before;
    QImage shot;
    (void)QTest::qWaitFor(
        [&] {
            shot = screen();
            const std::optional<QRect> found = mainFrame(shot);
            const bool still = found && before && *found == *before;
            before = found;
            return still;
        },
        20000);
    QVERIFY2(before, "the main window is not on the screen");
    m_main = *before;
    // mutter's screen: its nested window on the Xvfb screen, whose own
    // face is black; its background is seen right of and below the main
    // window.
    const auto drawn = [&](int x, int y) { return shot.pixel(x, y) != qRgb(0, 0, 0); };
    const int row = std::min(m_main.bottom() + 8, shot.height() - 1);
    const int column = std::min(m_main.right() + 8, shot.width() - 1);
    int left = 0, right = shot.width() - 1, top = 0, bottom = shot.height() - 1;
    while (left < right && !drawn(left, row))
        ++left;
    while (right > left && !drawn(right, row))
        --right;
    while (top < bottom && !drawn(column, top))
        ++top;
    while (bottom > top && !drawn(column, bottom))
        --bottom;
    m_screen = QRect(QPoint(left, top), QPoint(right, bottom));
    qInfo("main window's frame %d,%d %d×%d on mutter's screen %d,%d %d×%d", m_main.x(), m_main.y(),
        m_main.width(), m_main.height(), m_screen.x(), m_screen.y(), m_screen.width(), m_screen.height());
}

void TestPlacement::dialogStandsOverTheMainWindow_data()
{
    QTest::addColumn<int>("which");
    // clang-format off
    QTest::newRow("name dialog") << 0;
    QTest::newRow("question 1") << 1;
    QTest::newRow("question 50") << 50;
    QTest::newRow("results") << 100;
    QTest::newRow("about the test") << 101;
    QTest::newRow("about the program") << 102;
    QTest::newRow("about the authors") << 103;
    QTest::newRow("about the test again") << 101;
    QTest::newRow("abort prompt") << 200;
    QTest::newRow("too many answers") << 201;
    // clang-format on
}

void TestPlacement::dialogStandsOverTheMainWindow()
{
    QFETCH(int, which);
    std::unique_ptr<ModalForm> made;
    ModalForm *const form = dialogNumbered(which, made);

    QString trouble;
    ModalResponder responder(40000);
    responder.then(
        QString::fromLatin1(form ? form->metaObject()->className() : "QMessageBox"), [&](QWidget *shown) {
            // Drawn and in place once it is active; mutter may still be
            // fading it in, so the screen is looked at until it holds.
            if (!QTest::qWaitFor(
                    [&] { return QGuiApplication::focusWindow() == shown->windowHandle(); }, 20000)) {
                trouble = QStringLiteral("the window was never active");
            } else {
                const QImage picture = pictureOf(shown);
                std::optional<QRect> frame;
                QPoint expected;
                QImage shot;
                const bool placed = QTest::qWaitFor(
                    [&] {
                        shot = screen();
                        const std::optional<QPoint> origin = locate(shot, shown, picture, QPoint());
                        if (!origin)
                            return false;
                        frame = frameAt(shown, *origin);
                        // The main window where it stands now, where the
                        // dialog leaves enough of it to be seen.
                        if (const std::optional<QRect> main = mainFrame(shot))
                            m_main = *main;
                        expected = muttersPlace(m_main, frame->size(), m_screen);
                        return (frame->topLeft() - expected).manhattanLength() <= 2;
                    },
                    15000);
                if (const QString keep = qEnvironmentVariable("KVARELIN_KEEP_SHOTS"); !keep.isEmpty())
                    shot.save(QDir(keep).filePath(
                        QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));
                if (!frame)
                    trouble = QStringLiteral("the window is not on the screen");
                else if (!placed)
                    trouble = QStringLiteral("frame at %1,%2 (%3×%4), mutter's place over the main window "
                                             "(%5,%6 %7×%8) is %9,%10")
                                  .arg(frame->x())
                                  .arg(frame->y())
                                  .arg(frame->width())
                                  .arg(frame->height())
                                  .arg(m_main.x())
                                  .arg(m_main.y())
                                  .arg(m_main.width())
                                  .arg(m_main.height())
                                  .arg(expected.x())
                                  .arg(expected.y());
            }
            act::closeByTitleBar(shown);
        });
    if (form)
        form->showModal();
    else if (which == 200)
        msgbox::show(QStringLiteral("Прервать тестирование?"), QStringLiteral("Преравть"),
            msgbox::YesNo | msgbox::IconQuestion);
    else
        msgbox::show(QStringLiteral("Вы выбрали слишком много ответов"), QStringLiteral("Ошибка"),
            msgbox::IconError | msgbox::Ok);
    QVERIFY2(responder.finished(), qPrintable(responder.report()));
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

KV_GUI_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"
