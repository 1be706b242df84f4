// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where a window appears: centred on its screen by its whole frame, and
// over the window it belongs to.

class QWidget;

// Moves a window so that its whole frame is centred on its screen's
// available area. The native window is made first, so the frame is known
// wherever the platform can tell it.
void centreWindowOnScreen(QWidget *window);

// Centres the window again when it is first activated after this call: a
// window manager frames a window only once it is mapped, so only then is
// the frame's real size known.
void centreWindowWhenFramed(QWidget *window);

// The window a modal window opens over when nothing else is at hand: the
// application object names its main window here.
void setMainWindow(QWidget *window);

// Makes the window a modal window opens over its owner: the modal window on
// top, else the active window, else the main window. The window system keeps
// a window above its owner and gives it no taskbar button of its own; a
// window without one may be buried under the window it blocks by a click
// on that window (Wayland and Windows let that happen). Call it before
// every showing.
void setOwnerWindow(QWidget *window);
