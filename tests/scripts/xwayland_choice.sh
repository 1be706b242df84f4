#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's choice of platform on GNOME's Wayland session with XWayland,
# started as GNOME starts it (no QT_QPA_PLATFORM): run by
#   on_desktop.sh mutter-xwayland xwayland_choice.sh <kvarelin>
# With the Xauthority GNOME hands it, the program is an X client of
# XWayland. Without one, XWayland refuses it and the program runs on
# Wayland, and prints nothing on the terminal while choosing (neither
# Xlib's refusal nor Qt's X11 warnings). Each state is waited for, at most
# 20 seconds.
set -euo pipefail
kvarelin=$(realpath "$1")
unset QT_QPA_PLATFORM
work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail=0

# wait_for COMMAND...: up to 20 seconds for COMMAND to succeed.
wait_for() {
    for _ in $(seq 200); do
        "$@" && return 0
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
on_x() { xdotool search --onlyvisible --name '^Кварелин$' >/dev/null 2>&1; }
on_wayland() { grep -q 'set_title("Кварелин")' "$work/err"; }

cd "$work"
# Given the Xauthority: on XWayland.
"$kvarelin" >"$work/out" 2>"$work/err" &
pid=$!
if wait_for on_x; then
    echo "with XAUTHORITY: the main window is an X client of XWayland ($DISPLAY)"
else
    echo "with XAUTHORITY: the main window never came up on XWayland ($DISPLAY)"
    cat "$work/out" "$work/err"
    fail=1
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

# Without it (and no ~/.Xauthority to fall back on): on Wayland, and not a
# word but Wayland's own protocol log, which tells that the main window
# came up there.
HOME=$work XAUTHORITY= WAYLAND_DEBUG=client "$kvarelin" >"$work/out" 2>"$work/err" &
pid=$!
if wait_for on_wayland; then
    echo "without XAUTHORITY: the main window is a Wayland window"
else
    echo "without XAUTHORITY: the main window never came up on Wayland"
    fail=1
fi
if XAUTHORITY=$XAUTHORITY on_x; then
    echo "without XAUTHORITY: a main window on XWayland all the same"
    fail=1
fi
# Wayland's protocol log: lines that begin with a time in brackets.
if grep -v -E '^\[ *[0-9]+\.[0-9]+\] ' "$work/err" | grep -q . || [ -s "$work/out" ]; then
    echo "without XAUTHORITY: the program printed:"
    grep -v -E '^\[ *[0-9]+\.[0-9]+\] ' "$work/err" || true
    cat "$work/out"
    fail=1
fi
exit $fail
