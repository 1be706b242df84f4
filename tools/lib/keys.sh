# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Keys as a person presses them, for scripts that drive the real program
# through xdotool. Source this file, then:
#
#   keys KEY...
#
# presses each key in turn: down, held 50 ms, up, then KEYS_PAUSE seconds
# (0.1 unless set) before the next one. A key that is down and up at once
# is missed by some of Qt's widgets.

keys() {
    local k
    for k in "$@"; do
        xdotool keydown "$k"
        sleep 0.05
        xdotool keyup "$k"
        sleep "${KEYS_PAUSE:-0.1}"
    done
}
