# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A private Xvfb screen for a script, started the same way everywhere.
# Source this file, then:
#
#   xvfb_start LOGFILE [WIDTHxHEIGHTxDEPTH [XVFB_OPTION...]]
#
# starts Xvfb on a display number it picks itself (-displayfd: it takes a
# free one, so runs side by side never meet), waits until the screen
# answers, and sets XVFB_DISPLAY (":N") and XVFB_PID. The screen is
# 1024x768x24 unless told otherwise, and any further options go to Xvfb
# (the benchmarks' -noreset); its messages go to LOGFILE. Returns 1,
# with the log on stderr, when it has not started within ten seconds.
#
#   xvfb_stop
#
# ends it again (also safe when it never started). Neither touches DISPLAY.

xvfb_start() {
    local log=$1 screen=${2:-1024x768x24} fdfile taken=() attempt pid
    shift $(($# < 2 ? $# : 2))
    for attempt in 1 2 3 4 5; do
        fdfile=$(mktemp)
        Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$fdfile" >"$log" 2>&1 &
        XVFB_PID=$!
        XVFB_DISPLAY=
        local _
        for _ in $(seq 100); do
            if [ -s "$fdfile" ]; then
                XVFB_DISPLAY=:$(head -1 "$fdfile")
                break
            fi
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        rm -f "$fdfile"
        [ -n "$XVFB_DISPLAY" ] || break
        # Xvfb takes a display number whose lock file is free, and serves
        # it even when it could not open every socket of it. An X server of
        # a process with a /tmp of its own (a sandbox, a container) leaves
        # no lock file here but holds the abstract socket of its number,
        # which clients try first: they would reach that server instead.
        # Such a number is kept (so the next Xvfb takes another) and let go
        # at the end.
        if ! _xvfb_abstract_socket_taken "${XVFB_DISPLAY#:}" "$XVFB_PID"; then
            break
        fi
        echo "xvfb.sh: display $XVFB_DISPLAY is also served by another X server; taking another" >&2
        taken+=("$XVFB_PID")
        XVFB_DISPLAY=
    done
    for pid in "${taken[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -z "$XVFB_DISPLAY" ]; then
        echo "Xvfb did not start:" >&2
        cat "$log" >&2 || true
        xvfb_stop
        return 1
    fi
}

# _xvfb_abstract_socket_taken NUMBER PID: true when the abstract socket of
# display NUMBER listens in a process other than PID (ss from iproute2; where
# it is missing, nothing is found).
_xvfb_abstract_socket_taken() {
    command -v ss >/dev/null || return 1
    ss -xlp 2>/dev/null | grep -F "@/tmp/.X11-unix/X$1 " | grep -qv "pid=$2,"
}

xvfb_stop() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    XVFB_PID=
}
