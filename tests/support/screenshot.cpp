// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/screenshot.h"

#include <QProcess>

QString screenshot::display()
{
    return qEnvironmentVariable("KVARELIN_XVFB_DISPLAY");
}

QImage screenshot::screen()
{
    QProcess import;
    import.start(QStringLiteral("import"),
        { QStringLiteral("-display"), display(), QStringLiteral("-window"), QStringLiteral("root"),
            QStringLiteral("png:-") });
    if (!import.waitForFinished(20000) || import.exitCode() != 0)
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

bool screenshot::alike(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
}

QList<QPoint> screenshot::find(const QImage &shot, const QImage &patch, int most)
{
    QList<QPoint> found;
    const QRgb first = patch.pixel(0, 0);
    for (int y = 0; y + patch.height() <= shot.height() && found.size() < most; ++y) {
        for (int x = 0; x + patch.width() <= shot.width() && found.size() < most; ++x) {
            if (!alike(shot.pixel(x, y), first))
                continue;
            bool all = true;
            for (int py = 0; py < patch.height() && all; ++py) {
                for (int px = 0; px < patch.width() && all; ++px)
                    all = alike(shot.pixel(x + px, y + py), patch.pixel(px, py));
            }
            if (all)
                found.append(QPoint(x, y));
        }
    }
    return found;
}
