#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Kvarelin and starts it, installing only what building and running
# need. The program opens a window, so it needs a graphical session (X11 or
# Wayland); docs/testing.md shows how to try it without one, under Xvfb. The test
# log lands in the folder you run this from.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/deps.sh" run
cmake -S "$top" --preset default >/dev/null
cmake --build "$top/build" --target kvarelin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Built $top/build/app/kvarelin, but there is no graphical session to show it in" >&2
    echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Without one, try it under Xvfb:" >&2
    echo "    tools/deps.sh run xvfb && xvfb-run -a -s '-screen 0 1024x768x24' tools/run.sh" >&2
    exit 1
fi
exec "$top/build/app/kvarelin"
