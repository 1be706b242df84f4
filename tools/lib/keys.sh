# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Keys as a person presses them, for scripts that drive the real program
# through xdotool. Source this file, then:
#
#   keys KEY...
#
# presses each key in turn: down, held 50 ms, up, then KEYS_PAUSE seconds
# (0.1 unless set) before the next one. A key that is down and up at once
# is missed by some of Qt's widgets. With KEYS_HOLD set (seconds), xdotool
# waits that long after the press and after the release, and a key the X
# keymap lacks stays bound to its spare key code as long.

keys() {
    local k
    for k in "$@"; do
        if [ -n "${KEYS_HOLD:-}" ]; then
            local ms
            ms=$(awk -v s="$KEYS_HOLD" 'BEGIN { printf "%d", s * 1000 }')
            xdotool keydown --delay "$ms" "$k"
            xdotool keyup --delay "$ms" "$k"
        else
            xdotool keydown "$k"
            sleep 0.05
            xdotool keyup "$k"
        fi
        sleep "${KEYS_PAUSE:-0.1}"
    done
}
