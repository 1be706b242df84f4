#include "platform/application.h"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QResource>
#include <QScreen>
#include <QStyle>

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

} // namespace

Application::Application(char *programName)
    : QApplication(qtArgc, programArgs(programName))
{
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
    return QStringLiteral("io.github.kvarelin.kvarelin");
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
    // With its native window made, the frame's size is known where the
    // platform can tell it, so the whole window lands in the middle.
    main->winId();
    if (QScreen *screen = main->screen()) {
        QRect frame = main->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        main->move(frame.topLeft());
    }
    main->show();
    exec();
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
