// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/platformchoice.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

namespace platformchoice {

bool xServerTakesUs()
{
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
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool taken = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (savedError >= 0) {
        dup2(savedError, STDERR_FILENO);
        close(savedError);
    }
    return taken;
}

} // namespace platformchoice
