// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/platformchoice.h"

#include <QtGlobal>

namespace platformchoice {

QByteArray platformFor(const QByteArray &chosen, const QByteArray &waylandDisplay, const QByteArray &display,
    const std::function<bool()> &xServerTakesUs)
{
    if (!chosen.isEmpty() || waylandDisplay.isEmpty() || display.isEmpty())
        return {};
    if (!xServerTakesUs())
        return QByteArrayLiteral("wayland");
    // A list: should the X server go away in between, Qt takes Wayland.
    return QByteArrayLiteral("xcb;wayland");
}

void apply()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const QByteArray platform = platformFor(
        qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), xServerTakesUs);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
#endif
}

} // namespace platformchoice
