// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The folder the program was started from, where the log is written, as
// each system's user knows it: what to do when it takes no files. On
// Windows that is the unpacked download's folder (started by a double
// click), so the words differ (startfolder_win.cpp, startfolder_other.cpp).

#include <QString>

namespace startfolder {

// The advice, a paragraph of its own: it starts with a line break.
QString advice();

} // namespace startfolder
