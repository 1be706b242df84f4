# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Waiting for a process to end, the same way in every script. Source this
# file, then:
#
#   wait_gone PID TENTHS
#
# returns 0 as soon as the process PID is gone, and 1 when it is still
# there after TENTHS tenths of a second. It does not reap the process
# (`wait PID` does, for a child of the script).

wait_gone() {
    # Not `_` for the count: bash sets it to the last argument of every
    # command, so `sleep 0.1` would turn it into "0.1".
    local pid=$1 tenths=$2 waited
    for ((waited = 0; waited < tenths; waited++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}
