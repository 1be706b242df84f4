// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which of Qt's window-system platforms the program runs on, where the
// session offers two. On a Wayland session that also offers an X server
// (XWayland, as GNOME's and KDE's sessions do) the program runs on X11
// (xcb), unless the user chose a platform with QT_QPA_PLATFORM: there the
// desktop draws the frames (a close button only on fixed dialogs, whole
// captions), places the windows in the middle of the screen and keeps the
// keyboard in a modal dialog. Qt 6.4's Wayland client can do none of that
// and has a crash race in its event thread. Where the X server does not
// take the program (none runs, or it refuses a program without its
// Xauthority), the program runs on Wayland: asked first, so that neither
// Xlib nor Qt's X11 plugin prints its complaints on the terminal, as they
// do when Qt tries X11 and goes on to Wayland by itself.

#include <QByteArray>

#include <functional>

namespace platformchoice {

// What QT_QPA_PLATFORM should be set to, given the values the session has
// for QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY (empty when not set),
// and whether the X server takes the program (asked only where that
// decides); empty when the program leaves the choice to Qt.
QByteArray platformFor(const QByteArray &chosen, const QByteArray &waylandDisplay, const QByteArray &display,
    const std::function<bool()> &xServerTakesUs);

// Whether the X server that DISPLAY names accepts a connection from the
// program, with the credentials XAUTHORITY (or ~/.Xauthority) holds.
// Prints nothing. platformchoice_xcb.cpp; false where the program is built
// without X11.
bool xServerTakesUs();

// Applies platformFor() to the program's environment. Call before the
// application object is made; does nothing where Qt knows no X11 or Wayland.
void apply();

} // namespace platformchoice
