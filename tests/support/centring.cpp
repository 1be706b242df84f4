// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/centring.h"

QString offCentre(const QRect &frame, const QPoint &centre)
{
    if ((frame.center() - centre).manhattanLength() <= 1)
        return {};
    return QStringLiteral("frame centre (%1, %2), screen centre (%3, %4)")
        .arg(frame.center().x())
        .arg(frame.center().y())
        .arg(centre.x())
        .arg(centre.y());
}
