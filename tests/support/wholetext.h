// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether every text of a window is seen whole in the fixed geometry: each
// label's text, laid out by the label's own font, lies inside the label; no
// child reaches out of its parent; no two visible siblings overlap. The
// fault this catches is a font whose glyphs are wider or taller than the
// one the window was laid out for (a raster face snapped to a larger size,
// a fallback family for Cyrillic), at whatever scale the screen has.

#include <QString>

class QWidget;

namespace wholetext {

// An empty string when all is whole; otherwise one line per fault, naming
// the widgets and their rectangles.
QString problems(const QWidget *window);

} // namespace wholetext
