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
    local pid=$1 tenths=$2 _
    for ((_ = 0; _ < tenths; _++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}
