#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one window test on a real window system instead of Qt's offscreen
# one, each run on a screen of its own, so runs side by side do not meet:
#
#   on_desktop.sh x11|wayland|mutter-x11|mutter-wayland|mutter-xwayland test-executable [test arguments...]
#
# x11: Qt's xcb platform on an Xvfb screen, without a window manager.
# wayland: Qt's wayland platform under weston, which draws into an Xvfb
# window; through it weston has a keyboard and a pointer and activates
# windows as a desktop does.
# mutter-x11: xcb with GNOME's window manager, mutter, managing the Xvfb
# screen, as on a GNOME session on X11.
# mutter-wayland: Qt's wayland platform under mutter nested in an Xvfb
# window, as on a GNOME session on Wayland (without XWayland).
# mutter-xwayland: GNOME on Wayland as its sessions run by default, mutter
# nested in an Xvfb window with its XWayland; the command gets what GNOME
# hands its programs: WAYLAND_DISPLAY, DISPLAY (XWayland's) and XAUTHORITY
# (the cookie mutter writes to $XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*).
# The window tests run on X11 there (QT_QPA_PLATFORM=xcb), as the program
# itself chooses on such a session (src/platform/platformchoice.h); a
# command that makes that choice itself unsets QT_QPA_PLATFORM.
#
# The command sees the Xvfb screen as KVARELIN_XVFB_DISPLAY (for
# screenshots of the whole screen), and the kind of desktop as
# KVARELIN_DESKTOP.
set -euo pipefail
kind=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tools/lib/xvfb.sh
. "$here/../../tools/lib/xvfb.sh"

work=$(mktemp -d)
pids=()
groups=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    # mutter runs under a session bus of its own, in a process group of
    # its own: the group goes as a whole.
    for group in "${groups[@]}"; do
        kill -- "-$group" 2>/dev/null || true
    done
    xvfb_stop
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

# A window manager is there once it names its check window on the root.
await_window_manager() {
    for _ in $(seq 100); do
        DISPLAY=$XVFB_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    echo "on_desktop.sh: $1 did not start" >&2
    cat "$work"/*.log >&2 || true
    exit 1
}

# The test gets a session bus of its own: without one Qt's accessibility
# bridge looks for the desktop's bus (and starts at-spi's where that is
# installed), which leaves libdbus's memory behind for LeakSanitizer.
bus=(dbus-run-session --)

xvfb_start "$work/xvfb.log" 1400x1000x24 || exit 1
export KVARELIN_XVFB_DISPLAY=$XVFB_DISPLAY KVARELIN_DESKTOP=$kind

# run_wayland SOCKET COMMAND...: runs the test as a Wayland client.
# Debian 12's Qt Wayland client (6.4) has a race between its event thread
# and the main one that now and then aborts a busy client in libwayland
# (wl_proxy_unref: Assertion `proxy->refcount > 0' failed); later Qt
# releases mend it. A run that ends so is run once more; any other failure
# stands.
run_wayland() {
    local socket=$1
    shift
    for attempt in 1 2; do
        status=0
        "${bus[@]}" env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" >"$work/out" 2>&1 \
            || status=$?
        cat "$work/out"
        if [ $status -ne 0 ] && [ $attempt -eq 1 ] && grep -q 'wl_proxy_unref: Assertion' "$work/out"; then
            echo "on_desktop.sh: Qt's Wayland client hit its known race; running the test again" >&2
            continue
        fi
        exit $status
    done
}

case $kind in
x11)
    "${bus[@]}" env -u WAYLAND_DISPLAY DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb "$@"
    ;;
wayland)
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # No screen lock (weston locks an idle screen after five minutes, and
    # a locked one activates nothing), no user settings.
    DISPLAY="$XVFB_DISPLAY" weston --backend=x11-backend.so --use-pixman --no-config --idle-time=0 \
        --socket=kvarelin --width=1360 --height=960 >"$work/weston.log" 2>&1 &
    pids+=($!)
    await -S "$XDG_RUNTIME_DIR/kvarelin" weston
    run_wayland kvarelin "$@"
    ;;
mutter-x11)
    # mutter wants a session bus; the test gets one of its own too.
    DISPLAY="$XVFB_DISPLAY" setsid dbus-run-session -- mutter --x11 --replace --sm-disable \
        >"$work/mutter.log" 2>&1 &
    groups+=($!)
    await_window_manager mutter
    "${bus[@]}" env -u WAYLAND_DISPLAY DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb "$@"
    ;;
mutter-wayland)
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Without XWayland: Qt's Wayland client is what is tried here, and
    # mutter would otherwise pick X display numbers of its own.
    DISPLAY="$XVFB_DISPLAY" setsid dbus-run-session -- mutter --nested --wayland --no-x11 \
        --wayland-display=kvarelin >"$work/mutter.log" 2>&1 &
    groups+=($!)
    await -S "$XDG_RUNTIME_DIR/kvarelin" mutter
    run_wayland kvarelin "$@"
    ;;
mutter-xwayland)
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # mutter starts the command it is given with the environment of its
    # session; this one writes DISPLAY and XAUTHORITY down for the test and
    # waits. mutter takes the first free X display for XWayland.
    DISPLAY="$XVFB_DISPLAY" setsid dbus-run-session -- mutter --nested --wayland \
        --wayland-display=kvarelin -- \
        sh -c 'printf "%s\n%s\n" "$DISPLAY" "$XAUTHORITY" >"$0.part" && mv "$0.part" "$0" && exec sleep 3600' \
        "$work/session" >"$work/mutter.log" 2>&1 &
    groups+=($!)
    await -s "$work/session" mutter
    { read -r xwayland_display && read -r xwayland_auth; } <"$work/session"
    [ -n "$xwayland_display" ] && [ -r "$xwayland_auth" ] \
        || { echo "on_desktop.sh: mutter gave no XWayland display or Xauthority" >&2; exit 1; }
    "${bus[@]}" env WAYLAND_DISPLAY=kvarelin DISPLAY="$xwayland_display" XAUTHORITY="$xwayland_auth" \
        QT_QPA_PLATFORM=xcb "$@"
    ;;
*)
    echo "on_desktop.sh: x11, wayland, mutter-x11, mutter-wayland or mutter-xwayland, not $kind" >&2
    exit 2
    ;;
esac
