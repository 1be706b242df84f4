// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's window icons, made from pixels compiled in ready to use
// (resources/icons/kvarelin-N.bgra), so no PNG is decoded at start-up and
// X11 sends them as they lie.
// - The main window carries every size a desktop asks for, from a title
//   bar's 16 to a dock's 256: the window a task bar and a task switcher show.
//   Where the installed icon theme carries the program's icon at 256 px
//   (installed from the package), the desktop takes the large sizes from
//   there, and the window's icon stops at 48.
// - Every other window carries what a title bar and a task switcher draw, 16
//   and 32. On X11 Qt sends a window's icon with every window it makes (the
//   five sizes are 279 KB); a dialog shown 50 times in a run pays that each
//   time for sizes no desktop draws for it.

#include <QIcon>

namespace windowicon {

// 16, 24, 32, 48 and 256 pixels; without the 256 where the theme has it.
// Asks the theme by the application's desktop file name.
QIcon mainWindow();

// 16 and 32 pixels: the application's icon, which every window without an
// icon of its own takes.
QIcon otherWindows();

} // namespace windowicon
