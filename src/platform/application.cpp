// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QResource>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// QApplication keeps a reference to argc and the argv array for its whole
// life, so they live here rather than in the constructor's frame.
int qtArgc = 1;
char *qtArgv[2] = { nullptr, nullptr };

char **programArgs(char *programName)
{
    qtArgv[0] = programName;
    return qtArgv;
}

QFont &theProgramFont()
{
    static QFont font;
    return font;
}

// The classes under which QApplication files the fonts a platform theme
// hands it (one per QPlatformTheme::Font role). qt6ct gives its general
// font for every one of them, KDE's theme its own per role.
const char *const themedClasses[] = { "QMenu", "QMenuBar", "QMenuItem", "QMessageBox", "QLabel", "QTipLabel",
    "QStatusBar", "QTabButton", "QMdiSubWindowTitleBar", "QDockWidgetTitle", "QPushButton", "QCheckBox",
    "QRadioButton", "QToolButton", "QAbstractItemView", "QListView", "QHeaderView", "QListBox",
    "QComboMenuItem", "QComboLineEdit", "QSmallFont", "QMiniFont" };

// Sizes of the window icon: the desktops' usual ones, from a menu's 16 to a
// dock's 256. 32 is the 16-colour MAINICON itself.
const int iconSizes[] = { 16, 24, 32, 48, 256 };

// A window that has no font of its own takes the program's when it is
// polished, just before its first showing: its children then inherit every
// attribute of it, whatever font the theme gives their class. That covers
// the windows Qt makes itself (message boxes, menus, tool tips).
void holdFontOfWindow(QObject *receiver, const QEvent *event)
{
    if (event->type() != QEvent::Polish || !receiver->isWidgetType())
        return;
    auto *widget = static_cast<QWidget *>(receiver);
    if (widget->isWindow() && !widget->testAttribute(Qt::WA_SetFont))
        widget->setFont(theProgramFont());
}

const char noDisplayLine[] = "Кварелину нужен графический экран: %s. "
                             "Kvarelin needs a graphical display: %s.\n";

[[noreturn]] void endWithoutDisplay(const char *russian, const char *english)
{
    std::fprintf(stderr, noDisplayLine, russian, english);
    std::fflush(stderr);
    // Nothing else has been made yet, and Qt is half-built when its
    // platform failed: end here without running any destructor.
    std::_Exit(1);
}

// While the application object is being made, Qt's messages are held back:
// if its platform plugin cannot start, Qt ends with a fatal message, and
// the tester gets our one line instead of Qt's warnings and abort; if it
// starts, the messages go on to where they would have gone.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString file;
    QString function;
    int line;
    QString text;
};
bool holdingMessages = false;
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        endWithoutDisplay("не удалось запустить оконную систему", "the window system could not be started");
    heldMessages.push_back({ type, QString::fromUtf8(context.category), QString::fromUtf8(context.file),
        QString::fromUtf8(context.function), context.line, text });
}

void releaseMessages()
{
    if (!holdingMessages)
        return;
    holdingMessages = false;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &m : heldMessages) {
        const QByteArray category = m.category.toUtf8(), file = m.file.toUtf8(),
                         function = m.function.toUtf8();
        const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), m.line,
            function.isEmpty() ? nullptr : function.constData(),
            category.isEmpty() ? nullptr : category.constData());
        if (previousHandler)
            previousHandler(m.type, context, m.text);
    }
    heldMessages.clear();
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}
#endif

} // namespace

void Application::checkDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // On X11 and Wayland systems Qt needs one of these, unless told to use
    // another platform.
    if (!isSet("QT_QPA_PLATFORM") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        endWithoutDisplay(
            "не заданы ни DISPLAY, ни WAYLAND_DISPLAY", "neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
    holdingMessages = true;
    previousHandler = qInstallMessageHandler(holdMessage);
}

Application::Application(char *programName)
    : QApplication(qtArgc, programArgs(programName))
{
    releaseMessages();
    setUpLook();
    setDesktopFileName(desktopId());
    setWindowIcon(programIcon());
}

Application::~Application()
{
    // The windows go in the reverse order of their making, the main window last.
    while (!m_forms.empty())
        m_forms.pop_back();
}

void Application::setUpLook()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    static QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral(":/i18n/qtbase_ru.qm")))
        QCoreApplication::installTranslator(&qtTexts);

    QString family = QStringLiteral("MS Sans Serif");
    if (!QFontDatabase::hasFamily(family)) {
        // The font lies uncompressed in the resources: Qt gets the bytes
        // where they are instead of a copy.
        const QResource shipped(QStringLiteral(":/fonts/PTS55F.ttf"));
        const QByteArray data = shipped.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(shipped.data()), shipped.size())
            : shipped.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // Asked for by its own name, so Qt does not first look for fallbacks
        // of a family the system does not have.
        if (!families.isEmpty()) {
            QFont::insertSubstitution(family, families.first());
            family = families.first();
        }
    }
    QFont font(family);
    font.setPixelSize(11);
    // Every attribute counts as set, so a widget inherits all of them from
    // its window rather than taking weight or style from its class's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    theProgramFont() = font;
    holdProgramFont();
}

QFont Application::programFont()
{
    return theProgramFont();
}

void Application::holdProgramFont()
{
    const QFont &font = theProgramFont();
    static bool holding = false;
    if (holding)
        return;
    holding = true;
    // Setting the default font drops every per-class font; the classes are
    // then given the same font, in case a theme fills them in again.
    if (QApplication::font() != font)
        QApplication::setFont(font);
    for (const char *className : themedClasses) {
        if (QApplication::font(className) != font)
            QApplication::setFont(font, className);
    }
    holding = false;
}

QString Application::desktopId()
{
    return QStringLiteral(KVARELIN_APP_ID);
}

QIcon Application::programIcon()
{
    QIcon icon;
    for (int size : iconSizes)
        icon.addFile(QStringLiteral(":/icons/kvarelin-%1.png").arg(size), QSize(size, size));
    return icon;
}

bool Application::event(QEvent *event)
{
    // A platform theme sets its fonts after start-up too (qt6ct once the
    // event loop runs, KDE's when the user changes them).
    if (event->type() == QEvent::ApplicationFontChange
        && theProgramFont().resolveMask() == QFont::AllPropertiesResolved)
        holdProgramFont();
    return QApplication::event(event);
}

void Application::adopt(std::unique_ptr<QWidget> form)
{
    m_forms.push_back(std::move(form));
}

void Application::run()
{
    if (m_forms.empty())
        return;
    QWidget *main = m_forms.front().get();
    main->adjustSize();
    centreWindowOnScreen(main);
    centreWindowWhenFramed(main);
    main->show();
    exec();
}

QWidget *Application::mainWindow()
{
    const auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    return app && !app->m_forms.empty() ? app->m_forms.front().get() : nullptr;
}

void setOwnerWindow(QWidget *window)
{
    window->winId();
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    QWindow *owner = nullptr;
    for (QWidget *candidate :
        { QApplication::activeModalWidget(), QApplication::activeWindow(), Application::mainWindow() }) {
        if (candidate && candidate != window && candidate->isVisible() && candidate->windowHandle()) {
            owner = candidate->windowHandle();
            break;
        }
    }
    // Set at every showing, so a window shown again does not keep an owner
    // that has closed since.
    handle->setTransientParent(owner);
}

void centreWindowOnScreen(QWidget *window)
{
    window->winId();
    QScreen *screen = window->screen();
    if (!screen)
        return;
    // The frame as the platform knows it now, not the widget's copy of it,
    // which is not renewed once the window manager has framed the window.
    QMargins margins;
    if (const QWindow *handle = window->windowHandle())
        margins = handle->frameMargins();
    // A hidden window has no frame on X11; the one it had when last shown
    // is the best guess, and saves the window a jump when it is activated.
    if (margins.isNull()) {
        const QRect inner = window->geometry();
        const QRect outer = window->frameGeometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
            outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    QRect frame = window->geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    const QPoint inside = frame.topLeft() + QPoint(margins.left(), margins.top());
    // Placed by the inside of the window, so no window manager reads the
    // position as its frame's. A position of our own also keeps QDialog
    // from guessing one from the frames of other windows.
    if (inside != window->geometry().topLeft() || !window->testAttribute(Qt::WA_Moved))
        window->setGeometry(QRect(inside, window->size()));
}

namespace {

const QString centreWhenFramedName = QStringLiteral("centreWhenFramed");

class CentreWhenFramed : public QObject {
public:
    explicit CentreWhenFramed(QWidget *window)
        : QObject(window)
    {
        setObjectName(centreWhenFramedName);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            auto *window = static_cast<QWidget *>(watched);
            centreWindowOnScreen(window);
            // The window manager may tell its frame a moment after it has
            // activated the window; a look again shortly after catches it.
            // No person moves a window that fast.
            // The timers are the window's children, so a window closed
            // and destroyed at once takes them along.
            for (int ms : { 100, 300 }) {
                auto *again = new QTimer(window);
                again->setSingleShot(true);
                QObject::connect(again, &QTimer::timeout, window, [window, again] {
                    if (window->isVisible())
                        centreWindowOnScreen(window);
                    again->deleteLater();
                });
                again->start(ms);
            }
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreWindowWhenFramed(QWidget *window)
{
    // One watcher at a time: a window shown again before it was activated
    // keeps the one it has.
    if (window->findChild<QObject *>(centreWhenFramedName, Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new CentreWhenFramed(window));
}

void Application::terminate()
{
    // exit(), not quit(): quit() would first ask every window to close.
    QCoreApplication::exit(0);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    holdFontOfWindow(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        msgbox::showError(error);
        return false;
    }
}
