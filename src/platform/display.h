// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The no-display check. Where no window system can be reached (no DISPLAY
// or WAYLAND_DISPLAY on X11/Wayland systems, or Qt's platform plugin fails
// to start), the program prints one line in Russian and English on standard
// error and ends with exit code 1, instead of Qt's English-only abort.

namespace display {

// Called before the application object exists: ends the program at once
// where no display is set, and holds Qt's messages back from then on, so a
// platform plugin that cannot start ends the program with that one line.
void check();

// Called once the application object is made: the platform has started,
// and the messages held back go on to where they would have gone.
void releaseHeldMessages();

} // namespace display
