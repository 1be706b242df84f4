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
//   there, and the window's icon stops at 48. Elsewhere the window is first
//   shown with the sizes up to 48 and gets the 256 once it has been exposed:
//   on X11 that size alone is 256 KB of window property, which would
//   otherwise go to the display before the window is mapped.
// - Every other window carries what a title bar and a task switcher draw, 16
//   and 32. On X11 Qt sends a window's icon with every window it makes (the
//   five sizes are 279 KB); a dialog shown 50 times in a run pays that each
//   time for sizes no desktop draws for it.

#include <QIcon>

class QWidget;

namespace windowicon {

// Gives `window` the main window's icon: 16, 24, 32 and 48 pixels at once,
// and where the theme does not have the 256 (asked now, by the application's
// desktop file name), all five sizes once the window has first been exposed,
// from the event loop after that first frame. Called before the window is
// first shown.
void setMainWindowIcon(QWidget *window);

// Makes `window`'s native window (QWidget::winId()) so that its icon goes to
// the window system once. Qt 6.4 sends a window's icon twice as it makes it:
// the platform window takes its QWindow's icon (the application's, where
// the QWindow has none) when it is made, and the widget hands its own icon
// (or the application's) to the QWindow right after, which sends it again.
// On X11 the second is 5 KB more for every dialog, 17 KB for the main window. Here the QWindow is made first
// and carries an icon without pixels until the widget hands it the real one, so the window system gets only
// that; the window ends up with the same icon as without this.
void makeNativeWindow(QWidget *window);

// 16 and 32 pixels: the application's icon, which every window without an
// icon of its own takes.
QIcon otherWindows();

} // namespace windowicon
