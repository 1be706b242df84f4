// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as the program starts it: its menu, its size, ending the
// program, and errors that escape a command.

#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "platform/fontsmoothing.h"
#include "platform/look.h"
#include "platform/windowicon.h"
#include "support/modalresponder.h"
#include "support/testmain.h"
#include "testing/namedialog.h"
#include "testing/questiondialog.h"
#include "testing/resultsdialog.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QResource>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <QtEndian>

#include <memory>

#include <stdexcept>

namespace {

void clickMenuBar(QAction *action)
{
    QMenuBar *bar = MainForm->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
}

// Runs the event loop as the program does and returns exec()'s result,
// after `during` has run inside it.
int runLoop(std::function<void()> during)
{
    QTimer::singleShot(0, qApp, std::move(during));
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    return QCoreApplication::exec();
}

QList<QWidget *> everyWidget(QWidget *window)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    return widgets;
}

// What a platform theme does at its worst: `theme` for every class of every
// widget of these windows, and for the classes a theme names (the windows
// Qt makes, like message boxes and menus).
void plantThemeFont(const QFont &theme, std::initializer_list<QWidget *> windows)
{
    QSet<QByteArray> planted = { "QMenu", "QMenuBar", "QMessageBox", "QLabel", "QPushButton", "QCheckBox",
        "QLineEdit", "QPlainTextEdit", "QAbstractScrollArea", "QDialogButtonBox", "QTipLabel" };
    for (QWidget *window : windows) {
        for (QWidget *w : everyWidget(window)) {
            for (const QMetaObject *m = w->metaObject(); m; m = m->superClass())
                planted.insert(QByteArray(m->className()));
        }
    }
    planted.remove("QObject");
    planted.remove("QWidget"); // it would stand for every class at once
    for (const QByteArray &c : planted)
        QApplication::setFont(theme, c.constData());
}

// Every widget of `window` whose font is not the program's 11-pixel one.
QStringList wrongFonts(QWidget *window, const QFont &program)
{
    QStringList wrong;
    for (QWidget *w : everyWidget(window)) {
        const QFontInfo info(w->font());
        if (w->font() != program || info.pixelSize() != 11 || info.bold() || info.italic())
            wrong << QStringLiteral("%1 %2 in %3: %4")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                             window->windowTitle(), w->font().toString());
    }
    return wrong;
}

// The sizes of the main window's icon once it is on screen: every size,
// but the 256 where this machine's icon theme has the program's own.
QList<QSize> mainWindowIconSizes()
{
    QList<QSize> sizes = { QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(256, 256) };
    if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation,
            QStringLiteral("icons/hicolor/256x256/apps/io.github.kvarelin.kvarelin.png"))
             .isEmpty())
        sizes.removeLast();
    return sizes;
}

// The sizes of a window's icon, on the window and on its native window, at
// the window's first paint event.
class FirstPaintIcon : public QObject {
public:
    explicit FirstPaintIcon(QWidget *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }

    bool painted = false;
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !painted) {
            painted = true;
            sizes = m_window->windowIcon().availableSizes();
            if (m_window->windowHandle()->icon().availableSizes() != sizes)
                sizes.clear();
        }
        return false;
    }

private:
    QWidget *m_window;
};

// A font file's tables by their tags: where each lies, its length and the
// checksum its directory records.
struct FontTable {
    qsizetype offset = 0;
    qsizetype length = 0;
    quint32 checksum = 0;
};

QMap<QByteArray, FontTable> fontTables(const QByteArray &font)
{
    QMap<QByteArray, FontTable> tables;
    const int count = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < count; ++i) {
        const char *record = font.constData() + 12 + 16 * i;
        tables.insert(QByteArray(record, 4),
            { qsizetype(qFromBigEndian<quint32>(record + 8)), qsizetype(qFromBigEndian<quint32>(record + 12)),
                qFromBigEndian<quint32>(record + 4) });
    }
    return tables;
}

quint32 fontChecksum(const QByteArray &font, qsizetype at, qsizetype length)
{
    QByteArray words = font.mid(at, length);
    words.append((4 - words.size() % 4) % 4, '\0');
    quint32 sum = 0;
    for (qsizetype i = 0; i < words.size(); i += 4)
        sum += qFromBigEndian<quint32>(words.constData() + i);
    return sum;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsOnlyTheMainWindow();
    void menuBar();
    void noShortcutsOrAccelerators();
    void clientArea();
    void pictureAtItsNaturalSizeTopLeft();
    void pictureIsSharpOnScaledScreens();
    void pictureIsDescribedForScreenReaders();
    void helpMenuOpensItsWindows_data();
    void helpMenuOpensItsWindows();
    void keyboardReachesEveryCommand_data();
    void keyboardReachesEveryCommand();
    void menuBarShowsTheKeyboardsPlace();
    void errorInACommandIsShownAndTheProgramGoesOn();
    void errorInAnyEventHandlerIsShownToo();
    void errorOverAnOpenWindowBelongsToIt();
    void lookIsTheSameOnEverySystem();
    void fontAsksForSmoothingAtEverySize();
    void textIsSmoothAtEveryScale();
    void textIsSpacedAsTheFontDesignsIt();
    void windowsPlatformDrawsWithFreeType_data();
    void windowsPlatformDrawsWithFreeType();
    void iconIsTheArtwork_data();
    void iconIsTheArtwork();
    void mainWindowIconLeavesTheLargestToTheTheme_data();
    void mainWindowIconLeavesTheLargestToTheTheme();
    void fontHoldsUnderAPlatformTheme_data();
    void fontHoldsUnderAPlatformTheme();
    void qtsOwnTextsAreRussian();
    void exitEndsTheLoopWithZero();
    void closingTheMainWindowEndsTheLoop();
};

void TestMainWindow::startUpShowsOnlyTheMainWindow()
{
    QVERIFY(MainForm->isVisible());
    // The information windows are made when first opened.
    QVERIFY(!AboutBox1 && !AboutBox && !AboutBox2);
    QCOMPARE(MainForm->windowTitle(), QStringLiteral("Кварелин"));
    QCOMPARE(MainForm->ChosenCount, 0);
    QCOMPARE(MainForm->TesterName[0], '\0');
    QVERIFY(!MainForm->LogFile);
    // A Wayland compositor places every window itself and tells a client
    // nothing of where; the position Qt reports there is only its own wish.
    if (QGuiApplication::platformName() == u"wayland")
        QSKIP("a Wayland client cannot place its window");
    const QRect screen = MainForm->screen()->availableGeometry();
    QVERIFY(qAbs(MainForm->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(MainForm->frameGeometry().center().y() - screen.center().y()) <= 1);
}

void TestMainWindow::menuBar()
{
    QStringList top;
    for (QAction *a : MainForm->MainMenu1->actions())
        top << a->text();
    QCOMPARE(top, (QStringList { "Выход", "Начать тестирование", "Справка" }));
    QCOMPARE(MainForm->N3->menuAction(), MainForm->MainMenu1->actions().at(2));

    QStringList help;
    for (QAction *a : MainForm->N3->actions())
        help << a->text();
    // The last item keeps its trailing blank.
    QCOMPARE(help, (QStringList { "О тесте", "О программе", "Об авторах " }));
}

void TestMainWindow::noShortcutsOrAccelerators()
{
    const auto actions = MainForm->findChildren<QAction *>();
    QVERIFY(actions.size() >= 6);
    for (QAction *a : actions) {
        QVERIFY2(!a->text().contains(u'&'), qPrintable(a->text()));
        QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->text()));
    }
}

void TestMainWindow::clientArea()
{
    QCOMPARE(MainForm->centralWidget(), MainForm->Panel1);
    QCOMPARE(MainForm->Panel1->size(), QSize(394, 346));
    QCOMPARE(MainForm->Panel1->y(), MainForm->MainMenu1->height());
    QCOMPARE(MainForm->minimumSize(), MainForm->maximumSize());
    QCOMPARE(MainForm->height(), 346 + MainForm->MainMenu1->height());
}

void TestMainWindow::pictureAtItsNaturalSizeTopLeft()
{
    const QPixmap picture = MainForm->Image1->pixmap();
    QCOMPARE(picture.size(), QSize(391, 342));
    QCOMPARE(MainForm->Image1->geometry(), QRect(1, 1, 392, 344));
    QVERIFY(!MainForm->Image1->hasScaledContents());
    // The picture's corner pixel lands at the label's corner.
    const QImage shown = MainForm->Image1->grab().toImage();
    QCOMPARE(shown.pixel(0, 0), picture.toImage().pixel(0, 0));
    QCOMPARE(shown.pixel(390, 341), picture.toImage().pixel(390, 341));
}

// Run a second time under QT_SCALE_FACTOR=2 (tst_mainwindow_scaled): there
// the picture drawn at twice the size takes the same logical place.
void TestMainWindow::pictureIsSharpOnScaledScreens()
{
    const QPixmap picture = MainForm->Image1->pixmap();
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(391, 342));
    if (MainForm->devicePixelRatioF() > 1.0) {
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), QSize(782, 684));
    } else {
        QCOMPARE(picture.devicePixelRatio(), 1.0);
        QCOMPARE(picture.size(), QSize(391, 342));
    }
    // The same picture: scaled down, the large one comes close to the small.
    const QImage small
        = QPixmap(QStringLiteral(":/title.bmp")).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage large = QPixmap(QStringLiteral(":/title@2x.png"))
                             .toImage()
                             .scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    qint64 difference = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const QRgb a = small.pixel(x, y), b = large.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    const double perChannel = double(difference) / (3.0 * small.width() * small.height());
    QVERIFY2(perChannel < 12.0, qPrintable(QString::number(perChannel)));
}

void TestMainWindow::pictureIsDescribedForScreenReaders()
{
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(MainForm->Image1);
    QVERIFY(picture);
    QVERIFY(picture->text(QAccessible::Name).startsWith(QStringLiteral("Кварелин")));
    QVERIFY(picture->text(QAccessible::Description).contains(QStringLiteral("берег")));
    // Orca reads a main window's description when it is activated.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(MainForm);
    QVERIFY(
        window->text(QAccessible::Description).startsWith(QStringLiteral("Тест эльфийской принадлежности")));
}

void TestMainWindow::helpMenuOpensItsWindows_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("О тесте") << 0 << "TAboutBox1" << "О тесте";
    QTest::newRow("О программе") << 1 << "TAboutBox2" << "О программе";
    QTest::newRow("Об авторах") << 2 << "TAboutBox" << "Об авторах";
    // clang-format on
}

// Through the menu as a person does it: open "Справка", pick the item.
void TestMainWindow::helpMenuOpensItsWindows()
{
    QFETCH(int, item);
    QFETCH(QString, windowClass);
    QFETCH(QString, title);

    QWidget *first = nullptr;
    for (int round = 0; round < 2; ++round) {
        ModalResponder r;
        r.then(
            windowClass,
            [&](QWidget *w) {
                if (round == 0)
                    first = w;
                else if (w != first)
                    r.fail(QStringLiteral("a new window the second time"));
                if (MainForm->isEnabled() && QApplication::activeModalWidget() != w)
                    r.fail(QStringLiteral("the main window still takes commands"));
                act::press(w, QStringLiteral("OK"));
            },
            title);
        clickMenuBar(MainForm->N3->menuAction());
        QMenu *menu = MainForm->N3;
        QTRY_VERIFY(menu->isVisible());
        QAction *action = menu->actions().at(item);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTRY_VERIFY2(r.finished(), qPrintable(r.report()));
    }
    QVERIFY(!first->isVisible());
}

void TestMainWindow::keyboardReachesEveryCommand_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("closeWith");
    const int alt = Qt::Key_Alt, right = Qt::Key_Right, down = Qt::Key_Down, enter = Qt::Key_Return;
    // clang-format off
    QTest::newRow("Начать тестирование") << QList<int> { alt, right, enter } << "TInsertNameDlg" << "Нет";
    QTest::newRow("О тесте") << QList<int> { alt, right, right, enter, enter } << "TAboutBox1" << "OK";
    QTest::newRow("Об авторах") << QList<int> { alt, right, right, enter, down, down, enter } << "TAboutBox" << "OK";
    // clang-format on
}

// No item has an accelerator, so Alt and the arrow keys are the way in.
void TestMainWindow::keyboardReachesEveryCommand()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, windowClass);
    QFETCH(QString, closeWith);
    MainForm->activateWindow();
    // Active for the window system and for the application both: keys go
    // to the application's active window.
    QTRY_VERIFY(MainForm->isActiveWindow() && QApplication::activeWindow() == MainForm);
    ModalResponder r;
    r.then(windowClass, [closeWith](QWidget *w) { act::press(w, closeWith); });
    for (int key : keys) {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget() ? QApplication::focusWidget() : MainForm;
        // Through the window, as the system delivers keys.
        QTest::keyClick(target->window()->windowHandle(), Qt::Key(key));
    }
    QTRY_VERIFY2(r.finished(), qPrintable(r.report()));
}

// After Alt the item the keyboard is on shows as selected, and Right moves
// the mark on, under whatever style the program runs (the suite runs this
// under Fusion, and again under Adwaita and Windows).
void TestMainWindow::menuBarShowsTheKeyboardsPlace()
{
    MainForm->activateWindow();
    QTRY_VERIFY(MainForm->isActiveWindow() && QApplication::activeWindow() == MainForm);
    QMenuBar *bar = MainForm->MainMenu1;
    const QImage before = bar->grab().toImage();
    auto itemChanged = [&](QAction *action) {
        const QRect place = bar->actionGeometry(action);
        return bar->grab().toImage().copy(place) != before.copy(place);
    };
    QTest::keyClick(MainForm->windowHandle(), Qt::Key_Alt);
    QCOMPARE(bar->activeAction(), MainForm->N1);
    QVERIFY2(itemChanged(MainForm->N1),
        qPrintable(QStringLiteral("no mark on «Выход» under the %1 style").arg(bar->style()->name())));
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), MainForm->N2);
    QVERIFY(itemChanged(MainForm->N2));
    QVERIFY(!itemChanged(MainForm->N1));
    // Escape leaves the bar, and the mark goes with the keyboard.
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());
    QVERIFY(!itemChanged(MainForm->N2));
}

void TestMainWindow::errorInACommandIsShownAndTheProgramGoesOn()
{
    {
        // A command of the menu that fails, wired like the program's own.
        QAction *failing = MainForm->N3->addAction(QStringLiteral("сбой"));
        QObject::connect(failing, &QAction::triggered, MainForm,
            guarded([] { throw std::runtime_error("Ошибка чтения"); }));
        ModalResponder r;
        r.then(
            QStringLiteral("QMessageBox"),
            [&](QWidget *w) {
                auto *box = static_cast<QMessageBox *>(w);
                if (box->text() != u"Ошибка чтения" || box->icon() != QMessageBox::Critical
                    || box->buttons().size() != 1)
                    r.fail(QStringLiteral("not the error box: ") + box->text());
                act::press(w, QStringLiteral("OK"));
            },
            QCoreApplication::applicationName());
        failing->trigger();
        QVERIFY2(r.finished(), qPrintable(r.report()));
        delete failing;
    }

    // The program goes on: the menu still works.
    ModalResponder after;
    after.then(QStringLiteral("TAboutBox1"), [](QWidget *w) { act::press(w, QStringLiteral("OK")); });
    MainForm->N4->trigger();
    QVERIFY2(after.finished(), qPrintable(after.report()));
}

namespace {
class Failing : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("сбой в обработчике");
        return QObject::event(e);
    }
};
} // namespace

void TestMainWindow::errorInAnyEventHandlerIsShownToo()
{
    Failing failing;
    ModalResponder r;
    r.then(
        QStringLiteral("QMessageBox"), [](QWidget *w) { act::press(w, QStringLiteral("OK")); },
        QCoreApplication::applicationName());
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_VERIFY2(r.finished(), qPrintable(r.report()));
    QVERIFY(MainForm->isVisible());
}

// An error while a window is open over the main window opens over that
// window, so the window system keeps the box above the window it blocks.
void TestMainWindow::errorOverAnOpenWindowBelongsToIt()
{
    Failing failing;
    ModalResponder r;
    QWindow *owner = nullptr;
    r.then(QStringLiteral("TAboutBox1"),
        [&](QWidget *) { QCoreApplication::postEvent(&failing, new QEvent(QEvent::User)); });
    r.then(
        QStringLiteral("QMessageBox"),
        [&](QWidget *w) {
            owner = w->windowHandle()->transientParent();
            act::press(w, QStringLiteral("OK"));
            // What a window manager does once the box has gone, and the
            // offscreen platform does not.
            QTimer::singleShot(50, AboutBox1, [] { AboutBox1->activateWindow(); });
        },
        QCoreApplication::applicationName());
    r.then(QStringLiteral("TAboutBox1"), [&](QWidget *w) {
        if (w->windowHandle()->transientParent() != MainForm->windowHandle())
            r.fail(QStringLiteral("the window does not belong to the main window"));
        act::press(w, QStringLiteral("OK"));
    });
    // The first step leaves the window open; the third acts on it again.
    MainForm->N4->trigger();
    QVERIFY2(r.finished(), qPrintable(r.report()));
    QCOMPARE(owner, AboutBox1->windowHandle());
}

void TestMainWindow::lookIsTheSameOnEverySystem()
{
    // "MS Sans Serif" where the system has it as a smoothly scalable font
    // that writes Cyrillic, else the PT Sans the program ships. A raster face
    // (Windows' sserife.fon) never counts.
    const QString wanted = QStringLiteral("MS Sans Serif");
    const QFont font = QApplication::font();
    const bool usable = QFontDatabase::hasFamily(wanted) && QFontDatabase::isSmoothlyScalable(wanted)
        && QFontDatabase::writingSystems(wanted).contains(QFontDatabase::Cyrillic);
    QCOMPARE(font.pixelSize(), 11);
    QCOMPARE(QFontInfo(font).family(), usable ? wanted : QStringLiteral("PT Sans"));
    QVERIFY(QFontDatabase::isSmoothlyScalable(QFontInfo(font).family()));
    QCOMPARE(QFontInfo(font).pixelSize(), 11);
    // Anything that asks for the old dialog font by name gets the same face,
    // unless the system has a font of that name itself.
    if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        QCOMPARE(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(), QFontInfo(font).family());
    QCOMPARE(QFontInfo(MainForm->MainMenu1->font()).family(), QFontInfo(font).family());

    // The main window's icon at every size a desktop asks for; every other
    // window takes the application's, at a title bar's and a task
    // switcher's sizes.
    // (Where this machine's icon theme has the program's own 256 px icon,
    // the window's stops at 48: mainWindowIconLeavesTheLargestToTheTheme;
    // the 256 comes once the window is on screen.)
    const QList<QSize> sizes = mainWindowIconSizes();
    const QList<QSize> small = { QSize(16, 16), QSize(32, 32) };
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    QTRY_COMPARE(MainForm->windowIcon().availableSizes(), sizes);
    QCOMPARE(MainForm->windowHandle()->icon().availableSizes(), sizes);
    QCOMPARE(QApplication::windowIcon().availableSizes(), small);
    for (QWidget *other : { static_cast<QWidget *>(&Application::formOnce(AboutBox)),
             static_cast<QWidget *>(&Application::formOnce(AboutBox1)),
             static_cast<QWidget *>(&Application::formOnce(AboutBox2)) })
        QCOMPARE(other->windowIcon().availableSizes(), small);
    QMessageBox box;
    QCOMPARE(box.windowIcon().availableSizes(), small);
    // In logical pixels: on a scaled screen Qt hands out the pixmap at the
    // screen's scale.
    for (const QSize &size : sizes)
        QCOMPARE(MainForm->windowIcon().pixmap(size).deviceIndependentSize().toSize(), size);
    // Wayland's app id and the docks' key to the desktop entry and its icon.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.kvarelin.kvarelin"));
}

void TestMainWindow::fontAsksForSmoothingAtEverySize()
{
    // Windows' GDI follows the font's gasp table; the one PT Sans comes
    // with turns smoothing off from 9 to 18 px, which would draw every
    // window's text bi-level and unevenly spaced at 100 to 150 %.
    const QResource resource(QStringLiteral(":/fonts/PTS55F.ttf"));
    const QByteArray shipped = resource.uncompressedData();
    const QByteArray font = fontsmoothing::smoothedAtEverySize(shipped);
    // GDI reads the table, so Windows gets the rewritten copy; FreeType,
    // which draws the text everywhere else, does not, so there the system
    // gets ParaType's bytes as shipped.
#ifdef Q_OS_WIN
    QCOMPARE(look::fontData(), font);
#else
    QCOMPARE(look::fontData(), shipped);
#endif
    QCOMPARE(font.size(), shipped.size());
    const auto tables = fontTables(font);
    QVERIFY(tables.contains("gasp"));
    const FontTable gasp = tables.value("gasp");
    const char *table = font.constData() + gasp.offset;
    const int ranges = qFromBigEndian<quint16>(table + 2);
    QVERIFY(ranges > 0);
    QCOMPARE(qFromBigEndian<quint16>(table), quint16(1));
    for (int i = 0; i < ranges; ++i) {
        // Grid-fitting and grey smoothing, ClearType's symmetric
        // grid-fitting and smoothing.
        QCOMPARE(qFromBigEndian<quint16>(table + 4 + 4 * i + 2), quint16(0x000F));
    }
    QCOMPARE(qFromBigEndian<quint16>(table + 4 + 4 * (ranges - 1)), quint16(0xFFFF));
    // A font the system may check: every table's checksum and the file's
    // hold.
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        if (it.key() != "head")
            QCOMPARE(fontChecksum(font, it->offset, it->length), it->checksum);
    }
    QCOMPARE(fontChecksum(font, 0, font.size()), 0xB1B0AFBAu);
    // Nothing else of ParaType's font changes: the same face, the same
    // letters, the same name.
    const FontTable head = tables.value("head");
    for (qsizetype i = 0; i < font.size(); ++i) {
        const bool rewritten = (i >= gasp.offset && i < gasp.offset + gasp.length)
            || (i >= head.offset + 8 && i < head.offset + 12) || (i >= 12 && i < 12 + 16 * tables.size());
        if (!rewritten && font[i] != shipped[i])
            QFAIL(qPrintable(QStringLiteral("the font differs from the shipped one at byte %1").arg(i)));
    }
}

void TestMainWindow::textIsSmoothAtEveryScale()
{
    // Text drawn bi-level has two colours only, the ink's and the face's;
    // smoothed, a good part of its pixels lie between. Measured on the
    // pixels Qt draws at the screen's scale, black on white.
    QLabel label(QStringLiteral("Эта программа написана на основе теста, опубликованного в журнале"));
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.adjustSize();
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QCOMPARE(QFontInfo(label.font()).family(), QFontInfo(QApplication::font()).family());
    const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int ink = 0, between = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int darkest = qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel)));
            const int lightest = qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)));
            if (darkest >= 250)
                continue;
            ++ink;
            if (lightest > 5)
                ++between;
        }
    }
    qInfo("%d pixels of ink, %d of them between ink and face, at a scale of %g", ink, between,
        image.devicePixelRatio());
    QVERIFY(ink > 0);
    QVERIFY2(between * 10 >= ink * 3,
        qPrintable(QStringLiteral("only %1 of %2 pixels of text are smoothed").arg(between).arg(ink)));
}

void TestMainWindow::textIsSpacedAsTheFontDesignsIt()
{
    // Full hinting rounds every letter's width to whole pixels, each its
    // own way: at 120 dpi «вителю» and «того, чтобы» come apart or run
    // together. Laid out for the screen, every letter of a memo's line
    // stands where the font's design puts it, to a quarter of a pixel.
    const QString line = QStringLiteral("вителю эльфийского народа  определить, к  какому того, чтобы");
    auto positions = [&](bool designed) {
        QTextLayout layout(line, look::programFont());
        QTextOption option;
        option.setUseDesignMetrics(designed);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine().setLineWidth(10000);
        layout.endLayout();
        QList<qreal> x;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            for (const QPointF &at : run.positions())
                x.append(at.x());
        }
        return x;
    };
    // At the screen's scale: Qt hints the glyphs for the device pixels.
    QLabel label;
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    const QList<qreal> onScreen = positions(false);
    const QList<qreal> designed = positions(true);
    QCOMPARE(onScreen.size(), designed.size());
    qreal farthest = 0;
    for (qsizetype i = 0; i < onScreen.size(); ++i)
        farthest = qMax(farthest, qAbs(onScreen[i] - designed[i]));
    qInfo("letters at most %g px from their designed places, at a scale of %g", farthest,
        label.devicePixelRatioF());
    QVERIFY2(
        farthest <= 0.25, qPrintable(QStringLiteral("a letter stands %1 px from its place").arg(farthest)));
}

void TestMainWindow::windowsPlatformDrawsWithFreeType_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("platform");
    // clang-format off
    QTest::newRow("nothing chosen") << QByteArray() << QByteArray("windows:fontengine=freetype");
    QTest::newRow("the windows platform") << QByteArray("windows") << QByteArray("windows:fontengine=freetype");
    QTest::newRow("with options") << QByteArray("windows:darkmode=2") << QByteArray("windows:darkmode=2:fontengine=freetype");
    QTest::newRow("GDI chosen") << QByteArray("windows:fontengine=native") << QByteArray("windows:fontengine=native");
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray("offscreen");
    QTest::newRow("minimal") << QByteArray("minimal:enable_fonts") << QByteArray("minimal:enable_fonts");
    // clang-format on
}

void TestMainWindow::windowsPlatformDrawsWithFreeType()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, platform);
    QCOMPARE(look::windowsPlatformFor(chosen), platform);
}

void TestMainWindow::iconIsTheArtwork_data()
{
    QTest::addColumn<int>("size");
    for (int size : { 16, 24, 32, 48, 256 })
        QTest::addRow("%d px", size) << size;
}

// The icon's pixels, compiled in ready to use, are the artwork's PNG
// pixel for pixel, in both windows' icons, with alpha and colours in place.
void TestMainWindow::iconIsTheArtwork()
{
    QFETCH(int, size);
    const QImage artwork = QImage(QStringLiteral(":/artwork/kvarelin-%1.png").arg(size))
                               .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(artwork.size(), QSize(size, size));
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    QTRY_COMPARE(MainForm->windowIcon().availableSizes(), mainWindowIconSizes());
    if (!mainWindowIconSizes().contains(QSize(size, size)))
        QSKIP("the installed icon theme carries this size");
    QList<QIcon> icons = { MainForm->windowIcon() };
    if (size == 16 || size == 32)
        icons << QApplication::windowIcon();
    for (const QIcon &icon : icons) {
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        QCOMPARE(pixmap.size(), QSize(size, size));
        QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), artwork);
    }
}

void TestMainWindow::mainWindowIconLeavesTheLargestToTheTheme_data()
{
    QTest::addColumn<QString>("themeIcon");
    QTest::addColumn<bool>("carries256");
    const QString id = QStringLiteral("io.github.kvarelin.kvarelin");
    // The desktops find the large sizes in the theme only where that is the
    // XDG icon theme; elsewhere the window carries them itself.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const bool xdg = true;
#else
    const bool xdg = false;
#endif
    QTest::newRow("no theme icon") << QString() << true;
    QTest::newRow("installed at 256 px")
        << QStringLiteral("icons/hicolor/256x256/apps/%1.png").arg(id) << !xdg;
    QTest::newRow("installed at 48 px only")
        << QStringLiteral("icons/hicolor/48x48/apps/%1.png").arg(id) << true;
    QTest::newRow("another program's at 256 px")
        << QStringLiteral("icons/hicolor/256x256/apps/org.example.other.png") << true;
}

// The main window is mapped with the sizes up to 48 (on X11 the 256 alone
// is 256 KB of window property, sent before the window is mapped); once it
// has been exposed and drawn it carries the 256 too, where the theme lacks it.
void TestMainWindow::mainWindowIconLeavesTheLargestToTheTheme()
{
    QFETCH(QString, themeIcon);
    QFETCH(bool, carries256);
    QTemporaryDir home, system;
    QVERIFY(home.isValid() && system.isValid());
    if (!themeIcon.isEmpty()) {
        QVERIFY(QDir(system.path()).mkpath(QFileInfo(themeIcon).path()));
        QVERIFY(QFile::copy(QStringLiteral(":/artwork/kvarelin-256.png"), system.filePath(themeIcon)));
    }
    QWidget window;
    window.resize(160, 120);
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME"), oldDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system.path()));
    windowicon::setMainWindowIcon(&window);
    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_DATA_DIRS", oldDirs);
    const QList<QSize> small = { QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48) };
    QList<QSize> sizes = small;
    if (carries256)
        sizes << QSize(256, 256);

    FirstPaintIcon atFirstPaint(&window);
    QCOMPARE(window.windowIcon().availableSizes(), small);
    window.show();
    QCOMPARE(window.windowIcon().availableSizes(), small);
    QCOMPARE(window.windowHandle()->icon().availableSizes(), small);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(atFirstPaint.painted);
    QCOMPARE(atFirstPaint.sizes, small);
    QTRY_COMPARE(window.windowIcon().availableSizes(), sizes);
    if (!carries256) {
        QTest::qWait(50);
        QCOMPARE(window.windowIcon().availableSizes(), small);
    }
    QCOMPARE(window.windowHandle()->icon().availableSizes(), sizes);
    for (const QSize &size : sizes)
        QCOMPARE(window.windowHandle()->icon().pixmap(size).deviceIndependentSize().toSize(), size);
}

void TestMainWindow::fontHoldsUnderAPlatformTheme_data()
{
    QTest::addColumn<bool>("themeSetsTheDefaultToo");
    // KDE's theme hands Qt per-class fonts; qt6ct does that and, once the
    // event loop runs, sets its font as the whole program's default too.
    QTest::newRow("per-class fonts") << false;
    QTest::newRow("per-class fonts, then the default") << true;
}

// With a theme's large font planted for every widget class the program's
// windows are made of, every widget of every window still has the
// program's font, so the fixed geometry never clips.
void TestMainWindow::fontHoldsUnderAPlatformTheme()
{
    QFETCH(bool, themeSetsTheDefaultToo);
    const QFont program = look::programFont();
    QFont theme(QStringLiteral("DejaVu Serif"));
    theme.setPointSize(14);
    theme.setBold(true);
    theme.setItalic(true);

    std::unique_ptr<TOKBottomDlg> question = std::make_unique<TOKBottomDlg>(nullptr, TQuestion {});
    std::unique_ptr<TInsertNameDlg> name = std::make_unique<TInsertNameDlg>();
    std::unique_ptr<TOKBottomDlg1> results = std::make_unique<TOKBottomDlg1>();
    plantThemeFont(theme,
        { MainForm, &Application::formOnce(AboutBox1), &Application::formOnce(AboutBox),
            &Application::formOnce(AboutBox2), question.get(), name.get(), results.get() });
    if (themeSetsTheDefaultToo) {
        QApplication::setFont(theme);
        QCOMPARE(QApplication::font(), program);
    }

    QStringList wrong;
    auto check = [&](QWidget *window) { wrong << wrongFonts(window, program); };
    // Windows made before and after the theme spoke, shown as the program
    // shows them.
    std::unique_ptr<TOKBottomDlg> laterQuestion = std::make_unique<TOKBottomDlg>(nullptr, TQuestion {});
    for (ModalForm *form : std::initializer_list<ModalForm *> { AboutBox1, AboutBox, AboutBox2,
             question.get(), laterQuestion.get(), name.get(), results.get() }) {
        ModalResponder r;
        r.then(QString::fromLatin1(form->metaObject()->className()), [&](QWidget *w) {
            check(w);
            act::closeByTitleBar(w);
        });
        form->showModal();
        QVERIFY2(r.finished(), qPrintable(r.report()));
    }
    check(MainForm);
    MainForm->N3->popup(MainForm->mapToGlobal(QPoint(0, 0)));
    check(MainForm->N3);
    MainForm->N3->hide();
    {
        ModalResponder r;
        r.then(QStringLiteral("QMessageBox"), [&](QWidget *w) {
            check(w);
            act::press(w, QStringLiteral("OK"));
        });
        msgbox::show(QStringLiteral("Вы выбрали слишком много ответов"), QStringLiteral("Ошибка"),
            msgbox::IconError | msgbox::Ok);
        QVERIFY2(r.finished(), qPrintable(r.report()));
    }

    // Back to the program's own fonts for the tests that follow.
    QApplication::setFont(program);
    look::holdProgramFont();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// The edit box's context menu is drawn by Qt; its texts come from Qt's own
// Russian translation compiled into the program, whatever the locale
// (the tests run under C.UTF-8).
void TestMainWindow::qtsOwnTextsAreRussian()
{
    QLineEdit edit(QStringLiteral("текст"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator())
            texts << a->text();
    }
    QVERIFY2(texts.join(u' ').contains(QStringLiteral("Копировать")), qPrintable(texts.join(u'|')));
}

void TestMainWindow::exitEndsTheLoopWithZero()
{
    QCOMPARE(runLoop([] { clickMenuBar(MainForm->N1); }), 0);
    QVERIFY(MainForm->isVisible()); // not closed first: the loop just ends
}

void TestMainWindow::closingTheMainWindowEndsTheLoop()
{
    QCOMPARE(runLoop([] { MainForm->close(); }), 0);
    QVERIFY(!MainForm->isVisible());
}

KV_GUI_TEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
