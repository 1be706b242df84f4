// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/waylandframes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace waylandframes {

void prepare()
{
#ifdef KVARELIN_PLUGIN_FOLDER
    // Only Qt's Wayland client draws frames with a plugin: where the
    // platform is named and none of it is Wayland (xcb, offscreen), there
    // is nothing to point Qt at, and its plugin folders stay as they are.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.contains("wayland"))
        return;
    // The executable's folder as the system knows it: argv[0] may be a bare
    // name found through PATH, or a link.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (executable.isEmpty())
        return;
    const QString folder = QDir::cleanPath(
        QFileInfo(executable).path() + QLatin1Char('/') + QStringLiteral(KVARELIN_PLUGIN_FOLDER));
    if (!QFileInfo(folder + QStringLiteral("/wayland-decoration-client")).isDir())
        return;
    QCoreApplication::addLibraryPath(folder);
    if (qEnvironmentVariableIsEmpty("QT_WAYLAND_DECORATION"))
        qputenv("QT_WAYLAND_DECORATION", "kvarelin");
#endif
}

} // namespace waylandframes
