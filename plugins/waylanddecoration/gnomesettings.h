// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace gnomesettings {

// GNOME's button layout for title bars (org.gnome.desktop.wm.preferences
// button-layout) as the user's settings hold it, read through GSettings;
// GNOME's default where the schema is not installed.
QString buttonLayout();

} // namespace gnomesettings
