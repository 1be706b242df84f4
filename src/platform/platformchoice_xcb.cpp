// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/platformchoice.h"

#include <xcb/xcb.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace platformchoice {

// libxcb is opened here, only when the choice needs it (both a Wayland and
// an X display named), not linked to the executable: there it would stand
// ahead of the C and C++ libraries in the order in which the dynamic
// linker looks up every symbol of every library at each start (some 12,000
// lookups, 0.8 M instructions more). Without it Qt's X11 platform cannot
// start either.
bool xServerTakesUs()
{
    void *xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb)
        return false;
    const auto connect = reinterpret_cast<decltype(&xcb_connect)>(dlsym(xcb, "xcb_connect"));
    const auto hasError
        = reinterpret_cast<decltype(&xcb_connection_has_error)>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<decltype(&xcb_disconnect)>(dlsym(xcb, "xcb_disconnect"));
    if (!connect || !hasError || !disconnect) {
        dlclose(xcb);
        return false;
    }
    // libxcb reads DISPLAY and the Xauthority file as Qt's X11 plugin
    // does. A server that refuses the connection sends its reason, which
    // libxcb writes straight to standard error ("Authorization required,
    // but no authorization protocol specified"): the program asks here
    // only to choose, so standard error is the null device meanwhile. Only
    // this thread runs yet.
    const int savedError = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedError >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    if (null >= 0)
        close(null);
    xcb_connection_t *connection = connect(nullptr, nullptr);
    const bool taken = hasError(connection) == 0;
    disconnect(connection);
    if (savedError >= 0) {
        dup2(savedError, STDERR_FILENO);
        close(savedError);
    }
    dlclose(xcb);
    return taken;
}

} // namespace platformchoice
