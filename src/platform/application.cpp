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

} // namespace

Application::Application(char *programName)
    : QApplication(qtArgc, programArgs(programName))
{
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
