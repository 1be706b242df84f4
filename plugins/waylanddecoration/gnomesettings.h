// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "decorationlayout.h"

#include <QString>

namespace gnomesettings {

// The desktop the program runs on, as the frames are drawn for it: GNOME
// where XDG_CURRENT_DESKTOP names it, with its button layout.
decorationlayout::Desktop currentDesktop();

// GNOME's button layout for title bars (org.gnome.desktop.wm.preferences
// button-layout) as the user's settings hold it, read through GSettings;
// GNOME's default where the schema is not installed.
QString buttonLayout();

} // namespace gnomesettings
