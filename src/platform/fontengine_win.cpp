// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/look.h"

#include <QtGlobal>

namespace look {

void prepareFontEngine()
{
    qputenv("QT_QPA_PLATFORM", windowsPlatformFor(qgetenv("QT_QPA_PLATFORM")));
}

} // namespace look
