// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as the program starts it: its menu, its size, ending the
// program, and errors that escape a command.

#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "support/modalresponder.h"
#include "testing/namedialog.h"
#include "testing/questiondialog.h"
#include "testing/resultsdialog.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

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

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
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
    void fontHoldsUnderAPlatformTheme_data();
    void fontHoldsUnderAPlatformTheme();
    void qtsOwnTextsAreRussian();
    void exitEndsTheLoopWithZero();
    void closingTheMainWindowEndsTheLoop();
};

void TestMainWindow::initTestCase()
{
    auto *app = static_cast<Application *>(qApp);
    createLongLivedWindows(*app);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    app->run(); // shows the main window, as at start-up, and returns at once
}

void TestMainWindow::startUpShowsOnlyTheMainWindow()
{
    QVERIFY(MainForm->isVisible());
    QVERIFY(!AboutBox1->isVisible());
    QVERIFY(!AboutBox->isVisible());
    QVERIFY(!AboutBox2->isVisible());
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
    QTest::newRow("О тесте") << 0 << "TAboutBox1"
                             << "О тесте";
    QTest::newRow("О программе") << 1 << "TAboutBox2"
                                 << "О программе";
    QTest::newRow("Об авторах") << 2 << "TAboutBox"
                                << "Об авторах";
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
    QTest::newRow("Начать тестирование") << QList<int> { alt, right, enter } << "TInsertNameDlg"
                                         << "Нет";
    QTest::newRow("О тесте") << QList<int> { alt, right, right, enter, enter } << "TAboutBox1"
                             << "OK";
    QTest::newRow("Об авторах") << QList<int> { alt, right, right, enter, down, down, enter } << "TAboutBox"
                                << "OK";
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
    // "MS Sans Serif" where the system has it, else the PT Sans the
    // program ships, for the font itself and for anything that asks for
    // "MS Sans Serif" by name.
    const QFont font = QApplication::font();
    const bool installed = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pixelSize(), 11);
    QCOMPARE(
        QFontInfo(font).family(), installed ? QStringLiteral("MS Sans Serif") : QStringLiteral("PT Sans"));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(), QFontInfo(font).family());
    QCOMPARE(QFontInfo(MainForm->MainMenu1->font()).family(), QFontInfo(font).family());

    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes
        = { QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(256, 256) };
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize &size : sizes)
        QCOMPARE(icon.pixmap(size).size(), size);
    // Wayland's app id and the docks' key to the desktop entry and its icon.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.kvarelin.kvarelin"));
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
    const QFont program = Application::programFont();
    QFont theme(QStringLiteral("DejaVu Serif"));
    theme.setPointSize(14);
    theme.setBold(true);
    theme.setItalic(true);

    auto everyWidget = [](QWidget *window) {
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        return widgets;
    };
    auto classesOf = [](QWidget *widget) {
        QList<QByteArray> names;
        for (const QMetaObject *m = widget->metaObject(); m; m = m->superClass())
            names << QByteArray(m->className());
        return names;
    };
    // Planted for every class of every window, and for the classes a theme
    // names (the windows Qt makes, like message boxes and menus).
    QSet<QByteArray> planted = { "QMenu", "QMenuBar", "QMessageBox", "QLabel", "QPushButton", "QCheckBox",
        "QLineEdit", "QPlainTextEdit", "QAbstractScrollArea", "QDialogButtonBox", "QTipLabel" };
    std::unique_ptr<TOKBottomDlg> question = std::make_unique<TOKBottomDlg>(nullptr, TQuestion {});
    std::unique_ptr<TInsertNameDlg> name = std::make_unique<TInsertNameDlg>();
    std::unique_ptr<TOKBottomDlg1> results = std::make_unique<TOKBottomDlg1>();
    for (QWidget *window : std::initializer_list<QWidget *> {
             MainForm, AboutBox1, AboutBox, AboutBox2, question.get(), name.get(), results.get() })
        for (QWidget *w : everyWidget(window))
            for (const QByteArray &c : classesOf(w))
                planted.insert(c);
    planted.remove("QObject");
    planted.remove("QWidget"); // it would stand for every class at once
    for (const QByteArray &c : planted)
        QApplication::setFont(theme, c.constData());
    if (themeSetsTheDefaultToo) {
        QApplication::setFont(theme);
        QCOMPARE(QApplication::font(), program);
    }

    QStringList wrong;
    auto check = [&](QWidget *window) {
        for (QWidget *w : everyWidget(window)) {
            const QFontInfo info(w->font());
            if (w->font() != program || info.pixelSize() != 11 || info.bold() || info.italic())
                wrong << QStringLiteral("%1 %2 in %3: %4")
                             .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                 window->windowTitle(), w->font().toString());
        }
    };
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
    Application::holdProgramFont();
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

int main(int argc, char *argv[])
{
    Application app(argv[0]);
    TestMainWindow tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mainwindow.moc"
