// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three information windows of the "Справка" menu, opened the way the
// program opens them: from the main window's menu, as real modal windows.

#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "support/centring.h"
#include "support/modalresponder.h"
#include "support/testmain.h"
#include "support/wholetext.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <QWindow>

#include <functional>

namespace {

// The window as its menu command has it: made on first use, the same one
// from then on.
ModalForm *windowNamed(const QString &name)
{
    if (name == QLatin1String("AboutBox1"))
        return &Application::formOnce(AboutBox1);
    if (name == QLatin1String("AboutBox2"))
        return &Application::formOnce(AboutBox2);
    if (name == QLatin1String("AboutBox"))
        return &Application::formOnce(AboutBox);
    return nullptr;
}

// The window's global instance, made or not.
ModalForm *instanceNamed(const QString &name)
{
    if (name == QLatin1String("AboutBox1"))
        return AboutBox1;
    if (name == QLatin1String("AboutBox2"))
        return AboutBox2;
    if (name == QLatin1String("AboutBox"))
        return AboutBox;
    return nullptr;
}

QString classOf(const QWidget *window)
{
    return QString::fromLatin1(window->metaObject()->className());
}

QPlainTextEdit *memoOf(ModalForm *window)
{
    return window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
}

// A click delivered through the window system, so that a modal window
// blocks it just as it blocks a person's click.
void systemClick(QWidget *widget, QPoint pos)
{
    QWindow *window = widget->window()->windowHandle();
    QVERIFY(window);
    QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(widget->mapToGlobal(pos)));
}

void clickHelpMenu()
{
    systemClick(
        MainForm->MainMenu1, MainForm->MainMenu1->actionGeometry(MainForm->N3->menuAction()).center());
}

// Picks `item` from the "Справка" menu with the mouse; returns when the
// command has run, that is after the window it opens has been closed.
void chooseFromHelpMenu(QAction *item)
{
    clickHelpMenu();
    QTRY_VERIFY(MainForm->N3->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(MainForm->N3));
    systemClick(MainForm->N3, MainForm->N3->actionGeometry(item).center());
}

// Shows `window` modally, runs `check` while it is up and then presses OK.
void whileOpen(ModalForm *window, const std::function<void()> &check)
{
    ModalResponder responder;
    responder.then(classOf(window), [&](QWidget *shown) {
        check();
        act::press(shown, QStringLiteral("OK"));
    });
    window->showModal();
    QVERIFY2(responder.finished(), qPrintable(responder.report()));
}

int availableTextWidth(QPlainTextEdit *memo)
{
    return memo->viewport()->width() - 2 * qCeil(memo->document()->documentMargin());
}

} // namespace

class TestInfoWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void madeWhenFirstOpened_data();
    void madeWhenFirstOpened();

    void description_data();
    void description();
    void opensModallyFromItsMenuItem_data();
    void opensModallyFromItsMenuItem();
    void closingWays_data();
    void closingWays();
    void focusOrder_data();
    void focusOrder();

    void memoText_data();
    void memoText();
    void memoAddressesTheReaderOneWay_data();
    void memoAddressesTheReaderOneWay();
    void memoLinesFitTheMemo_data();
    void memoLinesFitTheMemo();
    void memoIsReadOnlyButSelectableAndScrollable_data();
    void memoIsReadOnlyButSelectableAndScrollable();
    void memoDoesNotRewrapLongLines();

    void authorsWindowShowsPictureNameVersionAndCredits();
    void emblemIsSharpOnScaledScreens();
    void everyTextIsWhole_data();
    void everyTextIsWhole();

    void enterInTheMemoKeepsTheWindowOpen_data();
    void enterInTheMemoKeepsTheWindowOpen();
    void centredAtEveryOpening_data();
    void centredAtEveryOpening();
};

void TestInfoWindows::initTestCase()
{
    // Start-up makes none of the three: each is made when first opened.
    QVERIFY(!AboutBox1 && !AboutBox && !AboutBox2);
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
}

void TestInfoWindows::madeWhenFirstOpened_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");

    // clang-format off
    QTest::newRow("О тесте") << "N4" << "AboutBox1" << "Memo1";
    QTest::newRow("О программе") << "N5" << "AboutBox2" << "Memo1";
    QTest::newRow("Об авторах ") << "N6" << "AboutBox" << "OKButton";
    // clang-format on
}

// The first opening from the menu makes the window, shows it centred with
// its first control focused, and leaves it behind hidden for the next one.
void TestInfoWindows::madeWhenFirstOpened()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QVERIFY(!instanceNamed(window));

    QWidget *shown = nullptr;
    ModalResponder responder;
    responder.then(QStringLiteral("T") + window, [&](QWidget *w) {
        shown = w;
        if (QApplication::activeModalWidget() != w || !w->isModal())
            responder.fail(QStringLiteral("the window is not modal"));
        if ((frameNow(w).center() - w->screen()->availableGeometry().center()).manhattanLength() > 2)
            responder.fail(QStringLiteral("the window is not centred on the screen"));
        QWidget *focused = QApplication::focusWidget();
        if (!focused || focused->objectName() != focus)
            responder.fail(
                QStringLiteral("the focus is on %1").arg(focused ? focused->objectName() : QString()));
        act::press(w, QStringLiteral("OK"));
    });
    chooseFromHelpMenu(MainForm->findChild<QAction *>(item));
    QVERIFY2(responder.finished(), qPrintable(responder.report()));
    QVERIFY(shown);
    QCOMPARE(instanceNamed(window), shown);
    QVERIFY(!shown->isVisible());
}

void TestInfoWindows::description_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("clientWidth");

    // clang-format off
    QTest::newRow("about the test") << "AboutBox1" << "О тесте" << 308;
    QTest::newRow("about the program") << "AboutBox2" << "О программе" << 301;
    QTest::newRow("about the authors") << "AboutBox" << "Об авторах" << 298;
    // clang-format on
}

void TestInfoWindows::description()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(int, clientWidth);
    ModalForm *form = windowNamed(window);

    QCOMPARE(form->windowTitle(), caption);
    const QSize client(clientWidth, 213);
    QCOMPARE(form->size(), client);
    QCOMPARE(form->minimumSize(), client);
    QCOMPARE(form->maximumSize(), client);
    QVERIFY(!(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);

    auto *panel = form->findChild<QFrame *>(QStringLiteral("Panel1"));
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(8, 8, 281, 161));
    // The etched two-pixel frame leaves 277 × 157 inside.
    QCOMPARE(panel->contentsRect(), QRect(2, 2, 277, 157));

    auto *ok = form->findChild<QPushButton *>(QStringLiteral("OKButton"));
    QVERIFY(ok);
    QCOMPARE(ok->geometry(), QRect(111, 180, 75, 25));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    const auto buttons = form->findChildren<QAbstractButton *>();
    QCOMPARE(buttons.size(), 1);

    // Every control takes the program's font; none brings its own.
    const auto controls = form->findChildren<QWidget *>();
    for (QWidget *control : controls)
        QVERIFY2(control->font() == QApplication::font(), qPrintable(control->objectName()));
}

void TestInfoWindows::opensModallyFromItsMenuItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");

    // clang-format off
    QTest::newRow("О тесте") << "N4" << "AboutBox1";
    QTest::newRow("О программе") << "N5" << "AboutBox2";
    QTest::newRow("Об авторах ") << "N6" << "AboutBox";
    // clang-format on
}

void TestInfoWindows::opensModallyFromItsMenuItem()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    auto *action = MainForm->findChild<QAction *>(item);
    QVERIFY(action);
    ModalForm *form = windowNamed(window);

    QList<QWidget *> shown;
    ModalResponder responder;
    const auto whileShown = [&](QWidget *w) {
        shown << w;
        if (QApplication::activeModalWidget() != w || !w->isModal())
            responder.fail(QStringLiteral("the window is not modal"));
        const QRect screen = w->screen()->availableGeometry();
        if ((frameNow(w).center() - screen.center()).manhattanLength() > 2)
            responder.fail(QStringLiteral("the window is not centred on the screen"));
        // The main window's menu must not open while the window is up.
        clickHelpMenu();
        QCoreApplication::processEvents();
        if (MainForm->N3->isVisible())
            responder.fail(QStringLiteral("the main window's menu opened under the modal window"));
        if (QApplication::activeModalWidget() != w)
            responder.fail(QStringLiteral("the modal window lost its place"));
    };
    responder
        .then(classOf(form),
            [&](QWidget *w) {
                whileShown(w);
                act::press(w, QStringLiteral("OK"));
            })
        .thenSame(classOf(form), [&](QWidget *w) {
            whileShown(w);
            act::closeByTitleBar(w);
        });

    chooseFromHelpMenu(action);
    QVERIFY(!form->isVisible());
    chooseFromHelpMenu(action);
    QVERIFY2(responder.finished(), qPrintable(responder.report()));

    // The same window object both times, the one made at its first opening.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0), form);
    QCOMPARE(shown.at(1), form);
    QVERIFY(!form->isVisible());

    // Once the window is closed the menu answers again.
    clickHelpMenu();
    QTRY_VERIFY(MainForm->N3->isVisible());
    MainForm->N3->close();
    QTRY_VERIFY(!MainForm->N3->isVisible());
}

void TestInfoWindows::closingWays_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");

    for (const char *window : { "AboutBox1", "AboutBox2", "AboutBox" }) {
        QTest::addRow("%s, OK clicked", window) << window << "OK" << ModalOk;
        QTest::addRow("%s, Space on OK", window) << window << "Space" << ModalOk;
        QTest::addRow("%s, Enter on OK", window) << window << "Enter" << ModalOk;
        QTest::addRow("%s, title bar", window) << window << "close" << ModalCancel;
    }
}

// Escape first, which must leave the window open, then the way under test.
void TestInfoWindows::closingWays()
{
    QFETCH(QString, window);
    QFETCH(QString, way);
    QFETCH(int, result);
    QPointer<ModalForm> form = windowNamed(window);

    ModalResponder responder;
    responder.then(classOf(form), [](QWidget *w) { act::key(w, Qt::Key_Escape); })
        .thenSame(classOf(form), [&](QWidget *w) {
            // The keys act on the OK button once Tab has taken the focus there.
            if (way == u"Space" || way == u"Enter") {
                act::key(w, Qt::Key_Tab);
                if (QApplication::focusWidget() != form->findChild<QWidget *>(QStringLiteral("OKButton")))
                    responder.fail(QStringLiteral("Tab did not reach the OK button"));
            }
            act::dismiss(w, way);
        });

    QCOMPARE(form->showModal(), result);
    QVERIFY2(responder.finished(), qPrintable(responder.report()));
    QVERIFY(!form->isVisible());
    // Closing only hides the window; it lives on for the next opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form);
}

void TestInfoWindows::focusOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("afterTab");

    // clang-format off
    QTest::newRow("about the test") << "AboutBox1" << "Memo1" << "OKButton";
    QTest::newRow("about the program") << "AboutBox2" << "Memo1" << "OKButton";
    QTest::newRow("about the authors") << "AboutBox" << "OKButton" << "OKButton";
    // clang-format on
}

// Every opening starts at the first control, however the last one ended.
void TestInfoWindows::focusOrder()
{
    QFETCH(QString, window);
    QFETCH(QString, first);
    QFETCH(QString, afterTab);
    ModalForm *form = windowNamed(window);

    for (int opening = 1; opening <= 2; ++opening) {
        whileOpen(form, [&] {
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), first);
            act::key(form, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), afterTab);
            act::key(form, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), first);
            act::key(form, Qt::Key_Tab);
        });
    }
}

void TestInfoWindows::memoText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("mustSay");
    QTest::addColumn<QStringList>("mustNotSay");

    // Straight quotes are typewriter marks: Russian text takes «». Some
    // questions allow only one answer, and the window explains "max".
    // clang-format off
    QTest::newRow("about the test") << "AboutBox1" << 28 << QStringList { QStringLiteral("50 вопросов"), QStringLiteral("один или  несколько  ответов"), QStringLiteral("«(max:2)»"), QStringLiteral("«не больше двух»"), QStringLiteral("ВНИМАНИЕ!!!") } << QStringList { QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("т.п.") };
    // The two answers the program changed, as the question bank holds them,
    // named by their place, since the question dialog shows no letters; and
    // what becomes of an earlier log under the same name.
    QTest::newRow("about the program") << "AboutBox2" << 42 << QStringList { QStringLiteral("В третьем ответе на вопрос 40"), QStringLiteral("«Сжечь портрет Мелькора»"), QStringLiteral("В первом ответе на вопрос 50"), QStringLiteral("«Решу, что программа работает неправильно»"), QStringLiteral("переименовывается"), QStringLiteral("«<имя>.1.log», «<имя>.2.log» и так далее"), QStringLiteral("ход записывается в «<имя>.log»"), QStringLiteral("трех часов"), QStringLiteral("толкинистских"), QStringLiteral("никогда не назвал бы его Морготом."), QStringLiteral("ведь теперь за вас считает компьютер."), QStringLiteral("Искренне ваш, Аэларинд") } << QStringList { QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("c)"), QStringLiteral("a)"), QStringLiteral("3 час"), QStringLiteral("толкиен"), QStringLiteral("назвали бы"), QStringLiteral("считаете") };
    // clang-format on
}

void TestInfoWindows::memoText()
{
    QFETCH(QString, window);
    QFETCH(int, lines);
    QFETCH(QStringList, mustSay);
    QFETCH(QStringList, mustNotSay);
    QPlainTextEdit *memo = memoOf(windowNamed(window));
    QVERIFY(memo);

    QCOMPARE(memo->document()->blockCount(), lines);
    const QStringList text = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(text.size(), lines);
    for (int i = 0; i < text.size(); ++i) {
        QVERIFY2(
            text.at(i).size() <= 58, qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(text.at(i))));
        QVERIFY2(
            !text.at(i).contains(QLatin1Char('\t')), qPrintable(QStringLiteral("tab in line %1").arg(i + 1)));
        for (const QString &phrase : mustNotSay)
            QVERIFY2(!text.at(i).contains(phrase, Qt::CaseInsensitive),
                qPrintable(QStringLiteral("line %1 says %2: %3").arg(i + 1).arg(phrase, text.at(i))));
    }
    for (const QString &phrase : mustSay) {
        bool found = false;
        for (const QString &line : text)
            found = found || line.contains(phrase);
        QVERIFY2(found, qPrintable(QStringLiteral("no line says %1").arg(phrase)));
    }
}

void TestInfoWindows::memoAddressesTheReaderOneWay_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about the test") << "AboutBox1";
    QTest::newRow("about the program") << "AboutBox2";
}

// The memos speak to the reader as "вы", in small letters, the signature
// included: never the capital of a letter to one person next to it.
void TestInfoWindows::memoAddressesTheReaderOneWay()
{
    QFETCH(QString, window);
    QPlainTextEdit *memo = memoOf(windowNamed(window));
    QVERIFY(memo);
    static const QRegularExpression small(
        QStringLiteral("\\b(вы|вас|вам|вами|ваш[а-я]*)\\b"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression capital(
        QStringLiteral("\\b(Вы|Вас|Вам|Вами|Ваш[а-я]*)\\b"), QRegularExpression::UseUnicodePropertiesOption);
    const QString text = memo->toPlainText();
    QVERIFY(small.match(text).hasMatch());
    const QRegularExpressionMatch wrong = capital.match(text);
    QVERIFY2(!wrong.hasMatch(), qPrintable(wrong.captured()));
}

void TestInfoWindows::memoLinesFitTheMemo_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");

    // clang-format off
    QTest::newRow("about the test") << "AboutBox1" << "Тест на эльфийскую национальность";
    QTest::newRow("about the program") << "AboutBox2" << "О Программе";
    // clang-format on
}

// Without word wrap and without a horizontal scroll bar a line wider than
// the memo would be cut off unseen; in the program's font every one fits,
// and the title is centred by its leading blanks.
void TestInfoWindows::memoLinesFitTheMemo()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    ModalForm *form = windowNamed(window);
    QPlainTextEdit *memo = memoOf(form);
    QVERIFY(memo);

    whileOpen(form, [&] {
        QCOMPARE(QFontInfo(memo->font()).pixelSize(), 11);
        const QFontMetrics metrics(memo->font());
        const int width = availableTextWidth(memo);
        QVERIFY(width > 200);
        int line = 0;
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            ++line;
            QVERIFY2(metrics.horizontalAdvance(block.text()) <= width,
                qPrintable(QStringLiteral("line %1 is %2 px wide, the memo shows %3 px: %4")
                               .arg(line)
                               .arg(metrics.horizontalAdvance(block.text()))
                               .arg(width)
                               .arg(block.text())));
        }
        QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);

        const QString first = memo->document()->firstBlock().text();
        QCOMPARE(first.trimmed(), title);
        const int left = metrics.horizontalAdvance(first.left(first.indexOf(title)));
        const int right = width - metrics.horizontalAdvance(first);
        QVERIFY2(qAbs(left - right) <= 2 * metrics.horizontalAdvance(QLatin1Char(' ')),
            qPrintable(QStringLiteral("title off centre: %1 px left, %2 px right").arg(left).arg(right)));
    });
}

void TestInfoWindows::everyTextIsWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about the test") << "AboutBox1";
    QTest::newRow("about the program") << "AboutBox2";
    QTest::newRow("about the authors") << "AboutBox";
}

// Each label whole in its place, nothing over anything else, in the
// program's font at the screen's scale.
void TestInfoWindows::everyTextIsWhole()
{
    QFETCH(QString, window);
    ModalForm *form = windowNamed(window);
    QString faults;
    whileOpen(form, [&] { faults = wholetext::problems(form); });
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void TestInfoWindows::memoIsReadOnlyButSelectableAndScrollable_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about the test") << "AboutBox1";
    QTest::newRow("about the program") << "AboutBox2";
}

void TestInfoWindows::memoIsReadOnlyButSelectableAndScrollable()
{
    QFETCH(QString, window);
    ModalForm *form = windowNamed(window);
    QPlainTextEdit *memo = memoOf(form);
    QVERIFY(memo);
    const QString text = memo->toPlainText();

    whileOpen(form, [&] {
        QCOMPARE(QApplication::focusWidget(), memo);
        QScrollBar *bar = memo->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->maximum() > 0, "the text should be longer than the memo shows at once");
        QVERIFY(!memo->horizontalScrollBar()->isVisible());

        // Typing, deleting, cutting and pasting change nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("вставка"));
        QTest::keyClicks(memo, QStringLiteral("Elf 123"));
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QStringLiteral("э"), Qt::NoModifier);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Delete);
        QCOMPARE(memo->toPlainText(), text);
        QVERIFY(!memo->document()->isModified());

        // The whole text can be selected and copied.
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);

        // The keyboard scrolls to either end and selects a line.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(bar->value() > 0);
        QCOMPARE(memo->textCursor().block(), memo->document()->lastBlock());
        QVERIFY(memo->viewport()->rect().contains(memo->cursorRect()));
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(memo->textCursor().selectedText(), memo->document()->firstBlock().text() + QChar(0x2029));

        // So does the mouse wheel.
        const QPoint inside = memo->viewport()->rect().center();
        QWheelEvent wheel(inside, memo->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(memo->viewport(), &wheel);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    });
    QCOMPARE(memo->toPlainText(), text);
}

// A line wider than the memo stays one line; nothing is re-wrapped to fit.
void TestInfoWindows::memoDoesNotRewrapLongLines()
{
    TAboutBox2 box;
    box.Memo1->setPlainText(QStringLiteral("Эльфы ").repeated(40) + QStringLiteral("\nвторая строка"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.Memo1->document()->blockCount(), 2);
    QCOMPARE(box.Memo1->document()->lineCount(), 2);
}

void TestInfoWindows::authorsWindowShowsPictureNameVersionAndCredits()
{
    TAboutBox *box = &Application::formOnce(AboutBox);
    whileOpen(box, [&] {
        QCOMPARE(box->Label1->text(), QStringLiteral("Кварелин "));
        QCOMPARE(box->Version->text(), QStringLiteral("Версия 1.1"));

        // The credits name their years: the test's editions, the
        // programming, the pictures.
        const QRegularExpression year(QStringLiteral("\\b(19|20)\\d\\d\\b"));
        QVERIFY(box->Copyright->text().count(year) >= 2);
        QVERIFY(box->Label2->text().contains(year));
        QVERIFY(box->Label3->text().contains(year));

        // The picture at its natural size in the top-left corner.
        const QImage picture(QStringLiteral(":/authors.bmp"));
        QCOMPARE(picture.size(), QSize(80, 78));
        QCOMPARE(box->kvarelin->geometry(), QRect(8, 8, 81, 81));
        const QImage drawn = box->kvarelin->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.copy(0, 0, 80, 78), picture.convertToFormat(QImage::Format_RGB32));

        // Single-line labels sized to their text, inside the panel and
        // clear of each other and of the picture.
        const QRect inside = box->Panel1->contentsRect();
        const QList<QWidget *> parts { box->kvarelin, box->Label1, box->Version, box->Copyright, box->Label2,
            box->Label3 };
        for (QWidget *part : parts) {
            QVERIFY2(
                part->isVisible() && part->parentWidget() == box->Panel1, qPrintable(part->objectName()));
            QVERIFY2(inside.contains(part->geometry()), qPrintable(part->objectName()));
            QCOMPARE(part->focusPolicy(), Qt::NoFocus);
            if (auto *label = qobject_cast<QLabel *>(part); label && label != box->kvarelin) {
                QVERIFY(!label->text().isEmpty());
                QVERIFY(!label->text().contains(QLatin1Char('\n')));
                QVERIFY2(label->size().expandedTo(label->sizeHint()) == label->size(),
                    qPrintable(label->objectName() + QStringLiteral(" is cut off")));
                QVERIFY(label->height() <= 2 * label->fontMetrics().height() - 1);
            }
        }
        for (int i = 0; i < parts.size(); ++i) {
            for (int j = i + 1; j < parts.size(); ++j)
                QVERIFY2(!parts.at(i)->geometry().intersects(parts.at(j)->geometry()),
                    qPrintable(parts.at(i)->objectName() + QStringLiteral(" overlaps ")
                        + parts.at(j)->objectName()));
        }
    });
}

// On a scaled screen the emblem is the one drawn at twice the size, in the
// same logical 80 × 78, and drawn as it is at a scale of 2: not the small one
// blown up.
void TestInfoWindows::emblemIsSharpOnScaledScreens()
{
    TAboutBox *box = &Application::formOnce(AboutBox);
    const QPixmap emblem = box->kvarelin->pixmap();
    QCOMPARE(emblem.deviceIndependentSize().toSize(), QSize(80, 78));
    const qreal ratio = box->devicePixelRatioF();
    QCOMPARE(emblem.devicePixelRatio(), ratio > 1.0 ? 2.0 : 1.0);
    const QImage small = QImage(QStringLiteral(":/authors.bmp")).convertToFormat(QImage::Format_RGB32);
    const QImage large = QImage(QStringLiteral(":/authors@2x.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(large.size(), QSize(160, 156));
    if (ratio == 2.0) {
        whileOpen(box, [&] {
            const QImage drawn = box->kvarelin->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(drawn.copy(0, 0, 160, 156), large);
        });
    }
    // The same emblem: scaled down, the large one comes close to the small.
    const QImage down = large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 difference = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const QRgb a = small.pixel(x, y), b = down.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    const double perChannel = double(difference) / (3.0 * small.width() * small.height());
    QVERIFY2(perChannel < 12.0, qPrintable(QString::number(perChannel)));
}

void TestInfoWindows::enterInTheMemoKeepsTheWindowOpen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::newRow("about the test, Return") << "AboutBox1" << int(Qt::Key_Return);
    QTest::newRow("about the test, keypad Enter") << "AboutBox1" << int(Qt::Key_Enter);
    QTest::newRow("about the program, Return") << "AboutBox2" << int(Qt::Key_Return);
    QTest::newRow("about the program, keypad Enter") << "AboutBox2" << int(Qt::Key_Enter);
}

// The memo has the focus when the window opens; Enter there is no answer.
// Once Tab has taken the focus to OK, Enter closes the window.
void TestInfoWindows::enterInTheMemoKeepsTheWindowOpen()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    ModalForm *form = windowNamed(window);
    QPlainTextEdit *memo = memoOf(form);
    const QString text = memo->toPlainText();

    ModalResponder responder;
    responder.then(classOf(form), [&](QWidget *w) {
        if (QApplication::focusWidget() != memo)
            responder.fail(QStringLiteral("the memo has not the focus"));
        act::key(w, key);
        act::key(w, key);
    });
    responder.thenSame(classOf(form), [&](QWidget *w) {
        if (!w->isVisible())
            responder.fail(QStringLiteral("Enter in the memo closed the window"));
        act::key(w, Qt::Key_Tab);
        act::key(w, key);
    });
    QCOMPARE(form->showModal(), ModalOk);
    QVERIFY2(responder.finished(), qPrintable(responder.report()));
    QCOMPARE(memo->toPlainText(), text);
}

void TestInfoWindows::centredAtEveryOpening_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about the test") << "AboutBox1";
    QTest::newRow("about the program") << "AboutBox2";
    QTest::newRow("about the authors") << "AboutBox";
}

// The same window object, opened again and again from the menu: each time
// its whole frame sits in the middle of its screen, even after it was moved.
void TestInfoWindows::centredAtEveryOpening()
{
    QFETCH(QString, window);
    ModalForm *form = windowNamed(window);
    QAction *item = form == AboutBox1 ? MainForm->N4 : form == AboutBox2 ? MainForm->N5 : MainForm->N6;
    for (int opening = 1; opening <= 3; ++opening) {
        ModalResponder responder;
        QRect frame;
        QPoint centre;
        responder.then(classOf(form), [&](QWidget *w) {
            frame = frameNow(w);
            centre = w->screen()->availableGeometry().center();
            // Moved away by the user: the next opening comes back to the middle.
            w->move(w->pos() + QPoint(37, 53));
            act::press(w, QStringLiteral("OK"));
        });
        chooseFromHelpMenu(item);
        QTRY_VERIFY2(responder.finished(), qPrintable(responder.report()));
        const QString off = offCentre(frame, centre);
        QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("opening %1: ").arg(opening) + off));
    }
}

KV_GUI_TEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
