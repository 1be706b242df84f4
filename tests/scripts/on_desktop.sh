#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one window test on a real window system instead of Qt's offscreen
# one, each run on a screen of its own, so runs side by side do not meet:
#
#   on_desktop.sh x11|wayland test-executable [test arguments...]
#
# x11: Qt's xcb platform on an Xvfb screen.
# wayland: Qt's wayland platform under weston, which draws into an Xvfb
# window; through it weston has a keyboard and a pointer and activates
# windows as a desktop does.
set -euo pipefail
kind=$1
shift

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# await TEST PATH NAME: waits up to ten seconds for `[ TEST PATH ]` to hold
# (-s: a file with something in it, -S: a socket); else says that NAME did
# not start, shows the logs and ends the run.
await() {
    for _ in $(seq 100); do
        [ "$1" "$2" ] && return 0
        sleep 0.1
    done
    echo "on_desktop.sh: $3 did not start" >&2
    cat "$work"/*.log >&2 || true
    exit 1
}

Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
await -s "$work/display" Xvfb
display=:$(cat "$work/display")

case $kind in
x11)
    env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@"
    ;;
wayland)
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # No screen lock (weston locks an idle screen after five minutes, and
    # a locked one activates nothing), no user settings.
    DISPLAY="$display" weston --backend=x11-backend.so --use-pixman --no-config --idle-time=0 \
        --socket=kvarelin --width=1360 --height=960 >"$work/weston.log" 2>&1 &
    pids+=($!)
    await -S "$XDG_RUNTIME_DIR/kvarelin" weston
    # Debian 12's Qt Wayland client (6.4) has a race between its event
    # thread and the main one that now and then aborts a busy client in
    # libwayland (wl_proxy_unref: Assertion `proxy->refcount > 0' failed);
    # later Qt releases mend it. A run that ends so is run once more; any
    # other failure stands.
    for attempt in 1 2; do
        status=0
        env -u DISPLAY WAYLAND_DISPLAY=kvarelin QT_QPA_PLATFORM=wayland "$@" >"$work/out" 2>&1 || status=$?
        cat "$work/out"
        if [ $status -ne 0 ] && [ $attempt -eq 1 ] && grep -q 'wl_proxy_unref: Assertion' "$work/out"; then
            echo "on_desktop.sh: Qt's Wayland client hit its known race; running the test again" >&2
            continue
        fi
        exit $status
    done
    ;;
*)
    echo "on_desktop.sh: x11 or wayland, not $kind" >&2
    exit 2
    ;;
esac
