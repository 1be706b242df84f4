#include "platform/application.h"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QResource>
#include <QScreen>
#include <QStyle>

#include <csignal>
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
#ifdef Q_OS_UNIX
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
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
    setWindowIcon(QIcon(QStringLiteral(":/kvarelin.png")));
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
    QApplication::setFont(font);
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
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        msgbox::showError(error);
        return false;
    }
}
