// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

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

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}
#endif

} // namespace

namespace display {

void check()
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

void releaseHeldMessages()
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

} // namespace display
