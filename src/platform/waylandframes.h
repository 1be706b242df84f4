// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The frames of the windows under Qt's Wayland client (Linux). Where the
// compositor leaves the frames to the client, as mutter and weston do, Qt
// draws them with a decoration plugin; Qt 6.4's only one gives every window
// minimise and maximise buttons and cuts long captions. The program brings
// its own (plugins/waylanddecoration), installed beside it, and points Qt
// at it: prepare() adds the folder it lies in to Qt's plugin folders and
// names it in QT_WAYLAND_DECORATION, unless the user named another there.
// Without the plugin (a build without it, any other system), or where the
// platform named in QT_QPA_PLATFORM is not Wayland, it does nothing.

namespace waylandframes {

// Call before the application object is made, and after any other
// QCoreApplication has gone (Qt forgets added plugin folders with it).
void prepare();

} // namespace waylandframes
