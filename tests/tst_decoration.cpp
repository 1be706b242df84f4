// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frames the program draws around its windows under Qt's Wayland client
// (plugins/waylanddecoration): which buttons a window's flags and size give
// it, and that every caption of the program is written whole. On any
// platform the frame's geometry is checked for the program's real windows;
// run on Wayland (tests/scripts/on_desktop.sh wayland), the test also
// checks that Qt loaded the program's decoration for each window and that
// the frame it drew offers just those buttons and the whole caption. With
// XDG_CURRENT_DESKTOP naming GNOME, the frames are GNOME's: the buttons of
// its button layout (GSETTINGS_BACKEND=memory gives its default, a close
// button alone), a bold caption and a bar as high as mutter's.

#include "decorationlayout.h"
#include "gnomesettings.h"
#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "support/everydialog.h"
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

// The desktop the plugin draws for here, read as it reads it.
const decorationlayout::Desktop &desktop()
{
    static const decorationlayout::Desktop read = gnomesettings::currentDesktop();
    return read;
}

QFont titleFont()
{
    return decorationlayout::titleFont(QGuiApplication::font(), desktop());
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
    const decorationlayout::Layout layout = decorationlayout::layout(
        window->title(), titleFont(), window->size(), window->flags(), resizable, desktop());
    const decorationlayout::Sides sides = decorationlayout::buttonsFor(window->flags(), resizable, desktop());
    QCOMPARE(names(sides.right + sides.left), expectedButtons);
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
    QCOMPARE(window->frameMargins(), decorationlayout::margins(titleFont(), resizable, desktop()));
    if (desktop().gnome)
        QVERIFY(window->frameMargins().top() >= 37);
}

// Everything but the main window offers a close button alone, everywhere;
// the main window a minimise button too, but on GNOME, whose default
// layout has a close button alone.
QStringList mainWindowButtons()
{
    if (desktop().gnome)
        return { QStringLiteral("close") };
    return { QStringLiteral("close"), QStringLiteral("minimise") };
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
    void gnomeIsToldByTheCurrentDesktop_data();
    void gnomeIsToldByTheCurrentDesktop();
    void gnomeTitleBarIsMuttersOwn();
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
    // GNOME's button layout; null on another desktop.
    QTest::addColumn<QString>("gnomeLayout");
    // Each side from its edge inwards.
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    const Qt::WindowFlags dialog
        = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const Qt::WindowFlags window = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    const QString close = QStringLiteral("close");
    const QString maximise = QStringLiteral("maximise");
    const QString minimise = QStringLiteral("minimise");
    const QString other;
    const QString gnome = decorationlayout::gnomeDefaultButtonLayout();
    const QString all = QStringLiteral("appmenu:minimize,maximize,close");
    const QString leftHanded = QStringLiteral("close,minimize,maximize:");
    const QStringList none;
    // clang-format off
    QTest::newRow("fixed dialog") << dialog << false << other << none << QStringList { close };
    QTest::newRow("resizable dialog") << dialog << true << other << none << QStringList { close };
    QTest::newRow("fixed window") << window << false << other << none << QStringList { close, minimise };
    QTest::newRow("resizable window") << window << true << other << none << QStringList { close, maximise, minimise };
    QTest::newRow("fixed, maximise asked") << (dialog | Qt::WindowMaximizeButtonHint) << false << other << none << QStringList { close };
    QTest::newRow("resizable, maximise asked") << (dialog | Qt::WindowMaximizeButtonHint) << true << other << none << QStringList { close, maximise };
    QTest::newRow("minimise asked") << (dialog | Qt::WindowMinimizeButtonHint) << false << other << none << QStringList { close, minimise };
    QTest::newRow("no close asked") << Qt::WindowFlags(Qt::Dialog | Qt::CustomizeWindowHint) << true << other << none << QStringList { close };
    QTest::newRow("GNOME: fixed dialog") << dialog << false << gnome << none << QStringList { close };
    QTest::newRow("GNOME: fixed window") << window << false << gnome << none << QStringList { close };
    QTest::newRow("GNOME: resizable window") << window << true << gnome << none << QStringList { close };
    QTest::newRow("GNOME, all three: fixed dialog") << dialog << false << all << none << QStringList { close };
    QTest::newRow("GNOME, all three: fixed window") << window << false << all << none << QStringList { close, minimise };
    QTest::newRow("GNOME, all three: resizable window") << window << true << all << none << QStringList { close, maximise, minimise };
    QTest::newRow("GNOME, on the left: resizable window") << window << true << leftHanded << QStringList { close, minimise, maximise } << none;
    QTest::newRow("GNOME, on the left: fixed dialog") << dialog << false << leftHanded << QStringList { close } << none;
    QTest::newRow("GNOME, both sides") << window << true << QStringLiteral("close:minimize,maximize") << QStringList { close } << QStringList { maximise, minimise };
    QTest::newRow("GNOME, no colon: all on the left") << dialog << false << QStringLiteral("spacer,close") << QStringList { close } << none;
    QTest::newRow("GNOME, no button at all") << window << true << QStringLiteral("appmenu:") << none << none;
    QTest::newRow("GNOME, empty layout") << dialog << false << QStringLiteral("") << none << none;
    QTest::newRow("GNOME, names twice and unknown") << window << false << QStringLiteral("menu:minimize,close,bell,close, minimize") << none << QStringList { close, minimise };
    // clang-format on
}

void TestDecoration::buttonsFollowFlagsAndSize()
{
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(bool, resizable);
    QFETCH(QString, gnomeLayout);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    decorationlayout::Desktop desktop;
    desktop.gnome = !gnomeLayout.isNull();
    if (desktop.gnome)
        desktop.gnomeButtons = decorationlayout::gnomeSides(gnomeLayout);
    else
        QCOMPARE(names(decorationlayout::buttonsFor(flags, resizable)), right);
    const decorationlayout::Sides sides = decorationlayout::buttonsFor(flags, resizable, desktop);
    QCOMPARE(names(sides.left), left);
    QCOMPARE(names(sides.right), right);

    const QFont font = decorationlayout::titleFont(QGuiApplication::font(), desktop);
    const decorationlayout::Layout layout = decorationlayout::layout(
        QStringLiteral("Кварелин"), font, QSize(400, 300), flags, resizable, desktop);
    QList<QPair<Button, QRect>> onTheRight, onTheLeft;
    for (const auto &placed : layout.buttons)
        (placed.second.center().x() > layout.titleBar.center().x() ? onTheRight : onTheLeft).append(placed);
    const auto buttonsOf = [](const QList<QPair<Button, QRect>> &placed) {
        QList<Button> result;
        for (const auto &[button, place] : placed)
            result.append(button);
        return result;
    };
    QCOMPARE(names(buttonsOf(onTheRight)), right);
    QCOMPARE(names(buttonsOf(onTheLeft)), left);
    // Each side from its edge inwards, side by side, none over another or
    // over the caption, all within the bar.
    for (qsizetype i = 1; i < onTheRight.size(); ++i)
        QVERIFY(onTheRight[i].second.right() < onTheRight[i - 1].second.left());
    for (qsizetype i = 1; i < onTheLeft.size(); ++i)
        QVERIFY(onTheLeft[i - 1].second.right() < onTheLeft[i].second.left());
    QCOMPARE(layout.captionText, QStringLiteral("Кварелин"));
    for (const auto &[button, place] : layout.buttons) {
        QVERIFY(!place.intersects(layout.caption));
        QVERIFY(layout.titleBar.contains(place));
    }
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

void TestDecoration::gnomeIsToldByTheCurrentDesktop_data()
{
    QTest::addColumn<QString>("currentDesktop");
    QTest::addColumn<bool>("gnome");
    // clang-format off
    QTest::newRow("GNOME") << QStringLiteral("GNOME") << true;
    QTest::newRow("Ubuntu's GNOME") << QStringLiteral("ubuntu:GNOME") << true;
    QTest::newRow("GNOME Classic") << QStringLiteral("GNOME-Classic:GNOME") << true;
    QTest::newRow("lower case") << QStringLiteral("gnome") << true;
    QTest::newRow("KDE") << QStringLiteral("KDE") << false;
    QTest::newRow("a name holding GNOME") << QStringLiteral("GNOME-Flashback") << false;
    QTest::newRow("none") << QString() << false;
    // clang-format on
}

void TestDecoration::gnomeIsToldByTheCurrentDesktop()
{
    QFETCH(QString, currentDesktop);
    QFETCH(bool, gnome);
    QCOMPARE(decorationlayout::isGnome(currentDesktop), gnome);
}

// GNOME's title bar as mutter draws its own: 37 pixels high at least, a
// bold caption at GNOME's size; elsewhere the bar stays as it was.
void TestDecoration::gnomeTitleBarIsMuttersOwn()
{
    decorationlayout::Desktop gnome;
    gnome.gnome = true;
    gnome.gnomeButtons = decorationlayout::gnomeSides(decorationlayout::gnomeDefaultButtonLayout());
    const QFont application = QGuiApplication::font();
    const QFont caption = decorationlayout::titleFont(application, gnome);
    QVERIFY(caption.bold());
    QCOMPARE(caption.pointSizeF(), 11.0);
    QCOMPARE(caption.family(), application.family());
    QCOMPARE(decorationlayout::margins(caption, false, gnome).top(), 37);
    QVERIFY(decorationlayout::margins(caption, true, gnome).top() >= 37);
    const QFont other = decorationlayout::titleFont(application, {});
    QVERIFY(other.bold());
    QCOMPARE(other.pointSizeF(), application.pointSizeF());
    QVERIFY(decorationlayout::margins(other, false).top() < 37);
    // The close button stands in the middle of the bar's height.
    const decorationlayout::Layout layout = decorationlayout::layout(
        QStringLiteral("О тесте"), caption, QSize(308, 213), Qt::Dialog, false, gnome);
    QCOMPARE(layout.buttons.size(), 1);
    QVERIFY(qAbs(layout.buttons.first().second.center().y() - layout.titleBar.center().y()) <= 1);
    QCOMPARE(layout.captionText, QStringLiteral("О тесте"));
}

void TestDecoration::mainWindow()
{
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    checkFrame(MainForm, mainWindowButtons());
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
    ModalForm *const form = dialogNumbered(which, made);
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
