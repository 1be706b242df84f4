// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shipped PT Sans asks, in its `gasp` table, for no smoothing from 9 to
// 18 pixels per em: Windows' GDI then draws the windows' 11 px text (14 at
// 120 dpi, 17 at 144) bi-level, with the font's bi-level hinting, which
// spaces letters unevenly. The program draws its text with FreeType, which
// reads no such table (look::prepareFontEngine()), but where GDI draws it
// after all (QT_QPA_PLATFORM=windows:fontengine=native) the text must not
// lose its smoothing either. So before the program hands the font to the
// system it rewrites that table in its own copy, so that every size asks
// for grid-fitting and smoothing (ClearType's symmetric smoothing too): the
// system's font smoothing then holds at every scale, ClearType on or off.
// The file the program carries stays ParaType's own, byte for byte; the
// font's licence lets anyone modify it and forbids only handing out a
// modified copy under its name, which the program never does.

#include <QByteArray>

namespace fontsmoothing {

// The `gasp` behaviour every size gets: grid-fitting and grey smoothing,
// and ClearType's symmetric grid-fitting and smoothing (a version 1 table).
inline constexpr quint16 smoothAtEverySize = 0x000F;

// The TrueType or OpenType font `font` with every range of its `gasp` table
// asking for smoothAtEverySize, its table and file checksums made right
// again. A font without such a table, or one too short to hold what its
// directory says, comes back as it is.
QByteArray smoothedAtEverySize(const QByteArray &font);

} // namespace fontsmoothing
