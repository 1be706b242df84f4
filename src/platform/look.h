// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's look, the same on every system:
// - The interface is Russian whatever the system's locale: Qt's own texts
//   come from its Russian translation, compiled into the resources.
// - Every window uses "MS Sans Serif" at 11 pixels (8 points at 96 dpi);
//   where that family is missing or only a raster font (as on every
//   Windows), the PT Sans the program ships stands in.
//   The font holds against a platform theme (qt6ct, KDE, GNOME) that hands
//   Qt fonts of its own, for the whole program or per widget class: the
//   fixed window geometry is laid out for this font only.
// - Docks and Wayland compositors know the program by its desktop entry's
//   id (the window icons themselves: platform/windowicon.h).

#include <QByteArray>
#include <QFont>
#include <QString>

class QEvent;
class QObject;

namespace look {

// On Windows, Qt's windows platform draws text with the program's own
// FreeType rather than the system's GDI: GDI places every letter at the
// whole-pixel width the font's hinting gives it, which spaces PT Sans
// unevenly at 100 to 150 % («вител ю», «того,чтобы»), and it follows the
// system's font smoothing, whatever that is. FreeType with vertical
// hinting only (programFont()) spaces the letters as the font designs them
// and smooths them the same on every Windows. Call before the application
// object is made; does nothing on other systems.
void prepareFontEngine();

// What QT_QPA_PLATFORM should be on Windows, given its value CHOSEN: the
// windows platform with the FreeType font engine, unless CHOSEN names
// another platform or a font engine of its own (fontengine=native is GDI).
QByteArray windowsPlatformFor(const QByteArray &chosen);

// Sets up the font and the translation for the whole program. The
// application object calls it; tests that make their own QApplication call
// it directly. Safe to call more than once.
void setUp();

// The bytes of the PT Sans the program ships, as it hands them to the
// system: on Windows smoothed at every size (platform/fontsmoothing.h),
// for GDI, which follows the font's gasp table where a user chose it
// (fontengine=native); elsewhere as shipped, since FreeType, which draws
// the text there, does not read that table.
QByteArray fontData();

// fontData()'s part that differs by system (fontengine_win.cpp,
// fontengine_other.cpp): the shipped bytes as this system gets them.
QByteArray forTheSystem(const QByteArray &shipped);

// The font every window uses (valid once setUp() has run).
QFont programFont();

// Plants the program's font for the whole program and for every widget
// class a platform theme may give a font of its own. Runs at start-up
// and again whenever the application's fonts change.
void holdProgramFont();

// What the application object does when the application's fonts have
// changed: a platform theme sets its fonts after start-up too (qt6ct once
// the event loop runs, KDE's when the user changes them).
void holdAfterFontChange();

// What the application object does with every event before it is
// delivered: a window that has no font of its own takes the program's when
// it is polished.
void holdFontOfWindow(QObject *receiver, const QEvent *event);

// The id of the desktop entry, the AppStream metainfo and the icon.
QString desktopId();

} // namespace look
