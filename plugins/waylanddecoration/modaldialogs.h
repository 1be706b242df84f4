// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Tells mutter which of the program's windows are modal dialogs, so that
// it places each as GNOME places a dialog of a window: over the middle of
// its parent. Qt 6.4's Wayland client names a dialog's parent
// (xdg_toplevel.set_parent) but not that it is a dialog; mutter 43 takes a
// Wayland window for a dialog only when the window says so through GTK's
// protocol (gtk_shell1: gtk_surface1.set_modal), and otherwise places it
// as a window of its own, beside the others. Compositors without that
// protocol (weston, KWin) are left as they are.

class QWindow;

namespace modaldialogs {

// Call for a window before its first frame of each showing reaches the
// compositor; it does something only for a modal dialog with a parent,
// once a showing.
void nameIfModal(QWindow *window);

} // namespace modaldialogs
