// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/look.h"

namespace look {

// Qt draws text with FreeType here already.
void prepareFontEngine() { }

// FreeType does not read the font's gasp table: the shipped bytes serve,
// without a copy.
QByteArray forTheSystem(const QByteArray &shipped)
{
    return shipped;
}

} // namespace look
