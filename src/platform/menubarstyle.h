// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The menu bar as a keyboard user needs it on every desktop. Alt alone
// takes the keyboard to the menu bar under every style (Adwaita's, for
// one, says it should not), and the item the keyboard is on is drawn as
// selected: Fusion, the style Qt picks on most Linux desktops, draws a
// menu bar item highlighted only while its menu is open, so after Alt
// nothing showed where the keyboard was.

class QMenuBar;

// Gives `bar` a style of its own on top of the program's style. Call once,
// after the window description has made the bar.
void showKeyboardPlace(QMenuBar *bar);
