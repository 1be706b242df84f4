// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/platformchoice.h"

namespace platformchoice {

// A system without X11: no X server can take the program.
bool xServerTakesUs()
{
    return false;
}

} // namespace platformchoice
