// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keyboard stays in the open modal window on Wayland. Qt 6.4's Wayland
// client tells the compositor a dialog's parent but not that the dialog is
// modal, so a click on the window it blocks (the main window) makes mutter
// activate that window: the keyboard then goes where Qt lets no key
// through, and Enter, Escape and Tab do nothing until the dialog is clicked.
// (The program's decoration plugin tells mutter itself,
// plugins/waylanddecoration/modaldialogs.h; this holds without the plugin
// and on other compositors.)
// When a blocked window is activated, the modal window asks for the
// activation back at once. Qt asks the compositor with xdg-activation, for
// the window that has the focus then and with the seat's last input event;
// mutter grants it for the serial of a button press or a key, not for that
// of a button's release. The activation reaches Qt together with the
// click's press, so asking at once uses the press; a timer would let the
// release come in first. X11's window managers and weston keep the focus
// in the modal window themselves: nothing is done there.

class QGuiApplication;

namespace modalfocus {

// Call once the application object exists.
void install(QGuiApplication &app);

} // namespace modalfocus
