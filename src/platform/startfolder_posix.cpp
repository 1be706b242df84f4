// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/startfolder.h"

namespace startfolder {

// No system here runs the program from a copy it throws away
// (startfolder.h).
Place ofWorkingFolder()
{
    return {};
}

} // namespace startfolder
