// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windowicon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QStandardPaths>

#include <initializer_list>

namespace windowicon {

namespace {

// One size's pixels: blue, green, red, alpha, not premultiplied, stored
// uncompressed in the resources.
QPixmap pixels(int size)
{
    const QResource file(QStringLiteral(":/icons/kvarelin-%1.bgra").arg(size));
    if (file.compressionAlgorithm() != QResource::NoCompression || file.size() != qint64(size) * size * 4)
        return {};
    const auto *data = reinterpret_cast<const uchar *>(file.data());
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const QImage image(data, size, size, size * 4, QImage::Format_ARGB32);
#else
    const QImage image = QImage(data, size, size, size * 4, QImage::Format_RGBA8888).rgbSwapped();
#endif
    // Kept in this format: it is the one X11 wants, so nothing is converted
    // when a window is made.
    return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

// Whether the installed icon theme carries the program's icon at 256 px. A
// desktop then takes its large icons from there: it finds the desktop entry
// by the window's class (StartupWMClass) and the icon by the entry's name.
bool themeCarriesLargeIcon()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const QString path
        = QStringLiteral("icons/hicolor/256x256/apps/%1.png").arg(QGuiApplication::desktopFileName());
    return !QGuiApplication::desktopFileName().isEmpty()
        && !QStandardPaths::locate(QStandardPaths::GenericDataLocation, path).isEmpty();
#else
    return false;
#endif
}

QIcon icon(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(pixels(size));
    return icon;
}

} // namespace

QIcon mainWindow()
{
    // On X11 the window's icon is sent to the display with the window, the
    // 256 px one alone 256 KB; where the theme has it, it is left there.
    if (themeCarriesLargeIcon())
        return icon({ 16, 24, 32, 48 });
    return icon({ 16, 24, 32, 48, 256 });
}

QIcon otherWindows()
{
    return icon({ 16, 32 });
}

} // namespace windowicon
