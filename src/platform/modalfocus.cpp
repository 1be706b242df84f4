// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/modalfocus.h"

#include <QGuiApplication>
#include <QWindow>

namespace modalfocus {

namespace {

// A window the modal one opened itself (a menu, a tool tip) is not blocked.
bool opensFrom(const QWindow *window, const QWindow *modal)
{
    for (const QWindow *w = window; w; w = w->transientParent()) {
        if (w == modal)
            return true;
    }
    return false;
}

} // namespace

void install(QGuiApplication &app)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [](QWindow *focused) {
        QWindow *modal = QGuiApplication::modalWindow();
        if (focused && modal && !opensFrom(focused, modal))
            modal->requestActivate();
    });
}

} // namespace modalfocus
