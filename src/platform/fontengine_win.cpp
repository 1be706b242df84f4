// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/look.h"

#include "platform/fontsmoothing.h"

#include <QtGlobal>

namespace look {

void prepareFontEngine()
{
    qputenv("QT_QPA_PLATFORM", windowsPlatformFor(qgetenv("QT_QPA_PLATFORM")));
}

QByteArray forTheSystem(const QByteArray &shipped)
{
    return fontsmoothing::smoothedAtEverySize(shipped);
}

} // namespace look
