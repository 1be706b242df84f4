// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frames the program draws around its windows under Qt's Wayland client
// (plugins/waylanddecoration): which buttons a window's flags and size give
// it, and that every caption of the program is written whole. On any
// platform the frame's geometry is checked for the program's real windows;
// run on Wayland (tests/scripts/on_desktop.sh wayland), the test also
// checks that Qt loaded the program's decoration for each window and that
// the frame it drew offers just those buttons and the whole caption.

#include "decorationlayout.h"
#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "support/modalresponder.h"
#include "support/testmain.h"
#include "testing/namedialog.h"
#include "testing/questiondialog.h"
#include "testing/resultsdialog.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

using decorationlayout::Button;

namespace {

const QString errorCaption = QStringLiteral("Ошибка");

QFont titleFont()
{
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return font;
}

QStringList names(const QList<Button> &buttons)
{
    QStringList result;
    for (const Button button : buttons) {
        switch (button) {
        case Button::Close:
            result.append(QStringLiteral("close"));
            break;
        case Button::Maximise:
            result.append(QStringLiteral("maximise"));
            break;
        case Button::Minimise:
            result.append(QStringLiteral("minimise"));
            break;
        }
    }
    return result;
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The checks on one shown window: its frame as decorationlayout lays it
// out for the window's own title, flags and size, and on Wayland the frame
// Qt's client drew.
void checkFrame(QWidget *widget, const QStringList &expectedButtons)
{
    QWindow *window = widget->windowHandle();
    QVERIFY(window);
    const bool resizable = window->minimumSize() != window->maximumSize();
    const decorationlayout::Layout layout
        = decorationlayout::layout(window->title(), titleFont(), window->size(), window->flags(), resizable);
    QCOMPARE(names(decorationlayout::buttonsFor(window->flags(), resizable)), expectedButtons);
    QCOMPARE(layout.captionText, window->title());
    QCOMPARE(layout.captionFont, titleFont());
    QVERIFY(layout.titleBar.contains(layout.caption));
    for (const auto &[button, place] : layout.buttons) {
        QVERIFY2(!place.intersects(layout.caption), qPrintable(window->title()));
        QVERIFY(layout.titleBar.contains(place));
    }
    if (!onWayland())
        return;
    // The plugin names what it drew on the window once it has painted.
    QTRY_VERIFY2(window->property("kvarelinFrameButtons").isValid(),
        "Qt's Wayland client did not draw the window's frame with the program's decoration");
    QCOMPARE(window->property("kvarelinFrameButtons").toStringList(), expectedButtons);
    QCOMPARE(window->property("kvarelinFrameCaption").toString(), window->title());
    QCOMPARE(window->frameMargins(), decorationlayout::margins(titleFont(), resizable));
}

// Shows `form` modally, checks its frame and closes it by its close button.
void checkModal(QWidget *form, const std::function<int()> &show, const QStringList &expected)
{
    ModalResponder responder;
    responder.then(
        QString::fromLatin1(form ? form->metaObject()->className() : "QMessageBox"), [&](QWidget *shown) {
            checkFrame(shown, expected);
            act::closeByTitleBar(shown);
        });
    show();
    QTRY_VERIFY2(responder.finished(), qPrintable(responder.report()));
}

} // namespace

class TestDecoration : public QObject {
    Q_OBJECT
private slots:
    void buttonsFollowFlagsAndSize_data();
    void buttonsFollowFlagsAndSize();
    void captionGetsSmallerBeforeItIsCut();
    void mainWindow();
    void everyDialog_data();
    void everyDialog();
    void messageBoxes_data();
    void messageBoxes();
};

void TestDecoration::buttonsFollowFlagsAndSize_data()
{
    QTest::addColumn<Qt::WindowFlags>("flags");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QStringList>("buttons");
    const Qt::WindowFlags dialog
        = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const Qt::WindowFlags window = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    const QString close = QStringLiteral("close");
    const QString maximise = QStringLiteral("maximise");
    const QString minimise = QStringLiteral("minimise");
    // clang-format off
    QTest::newRow("fixed dialog") << dialog << false << QStringList { close };
    QTest::newRow("resizable dialog") << dialog << true << QStringList { close };
    QTest::newRow("fixed window") << window << false << QStringList { close, minimise };
    QTest::newRow("resizable window") << window << true << QStringList { close, maximise, minimise };
    QTest::newRow("fixed, maximise asked") << (dialog | Qt::WindowMaximizeButtonHint) << false << QStringList { close };
    QTest::newRow("resizable, maximise asked") << (dialog | Qt::WindowMaximizeButtonHint) << true << QStringList { close, maximise };
    QTest::newRow("minimise asked") << (dialog | Qt::WindowMinimizeButtonHint) << false << QStringList { close, minimise };
    QTest::newRow("no close asked") << Qt::WindowFlags(Qt::Dialog | Qt::CustomizeWindowHint) << true << QStringList { close };
    // clang-format on
}

void TestDecoration::buttonsFollowFlagsAndSize()
{
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(bool, resizable);
    QFETCH(QStringList, buttons);
    QCOMPARE(names(decorationlayout::buttonsFor(flags, resizable)), buttons);
    const decorationlayout::Layout layout = decorationlayout::layout(
        QStringLiteral("Кварелин"), titleFont(), QSize(400, 300), flags, resizable);
    QCOMPARE(names([&] {
        QList<Button> laidOut;
        for (const auto &[button, place] : layout.buttons)
            laidOut.append(button);
        return laidOut;
    }()),
        buttons);
    // From right to left, side by side, none over another.
    for (qsizetype i = 1; i < layout.buttons.size(); ++i)
        QVERIFY(layout.buttons[i].second.right() < layout.buttons[i - 1].second.left());
}

void TestDecoration::captionGetsSmallerBeforeItIsCut()
{
    const QString title = QStringLiteral("Преравть тестирование надолго");
    const QFont font = titleFont();
    const int wide = QFontMetrics(font).horizontalAdvance(title) + 200;
    const decorationlayout::Layout roomy
        = decorationlayout::layout(title, font, QSize(wide, 100), Qt::Dialog, false);
    QCOMPARE(roomy.captionText, title);
    QCOMPARE(roomy.captionFont, font);
    // A little too narrow for the caption's font: a smaller one, all of it.
    const decorationlayout::Layout narrow = decorationlayout::layout(
        title, font, QSize(QFontMetrics(font).horizontalAdvance(title) + 20, 100), Qt::Dialog, false);
    const auto sizeOf = [](const QFont &f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); };
    QCOMPARE(narrow.captionText, title);
    QVERIFY(sizeOf(narrow.captionFont) < sizeOf(font));
    QVERIFY(sizeOf(narrow.captionFont) >= sizeOf(font) * decorationlayout::leastCaptionScale - 0.5);
    for (const auto &[button, place] : narrow.buttons)
        QVERIFY(!place.intersects(narrow.caption));
    // Far too narrow even for the least font: cut, still clear of the button.
    const decorationlayout::Layout tiny
        = decorationlayout::layout(title, font, QSize(90, 100), Qt::Dialog, false);
    QVERIFY(tiny.captionText != title);
    QVERIFY(tiny.captionText.endsWith(QChar(0x2026)));
    for (const auto &[button, place] : tiny.buttons)
        QVERIFY(!place.intersects(tiny.caption));
}

void TestDecoration::mainWindow()
{
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    checkFrame(MainForm, { QStringLiteral("close"), QStringLiteral("minimise") });
}

void TestDecoration::everyDialog_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("name dialog") << 0;
    QTest::newRow("question 1") << 1;
    QTest::newRow("question 48") << 48;
    QTest::newRow("question 50") << 50;
    QTest::newRow("results") << 100;
    QTest::newRow("about the test") << 101;
    QTest::newRow("about the program") << 102;
    QTest::newRow("about the authors") << 103;
}

void TestDecoration::everyDialog()
{
    QFETCH(int, which);
    std::unique_ptr<ModalForm> made;
    ModalForm *form = nullptr;
    if (which == 0) {
        made = std::make_unique<TInsertNameDlg>();
    } else if (which <= 50) {
        TQuestion question;
        fillQuestion(question, which);
        made = std::make_unique<TOKBottomDlg>(MainForm, question);
    } else if (which == 100) {
        made = std::make_unique<TOKBottomDlg1>();
    }
    if (made)
        form = made.get();
    else if (which == 101)
        form = &Application::formOnce(AboutBox1);
    else if (which == 102)
        form = &Application::formOnce(AboutBox2);
    else
        form = &Application::formOnce(AboutBox);
    checkModal(form, [form] { return form->showModal(); }, { QStringLiteral("close") });
}

void TestDecoration::messageBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<unsigned>("style");
    QTest::newRow("abort prompt") << QStringLiteral("Прервать тестирование?") << QStringLiteral("Преравть")
                                  << (msgbox::YesNo | msgbox::IconQuestion);
    QTest::newRow("too many answers") << QStringLiteral("Вы выбрали слишком много ответов") << errorCaption
                                      << (msgbox::IconError | msgbox::Ok);
}

void TestDecoration::messageBoxes()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(unsigned, style);
    checkModal(nullptr, [&] { return msgbox::show(text, caption, style); }, { QStringLiteral("close") });
}

KV_GUI_TEST_MAIN(TestDecoration)
#include "tst_decoration.moc"
