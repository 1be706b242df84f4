#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The packaged program runs from an unpacked package: it finds its Qt
# libraries and plugins without the build tree, starts on the offscreen
# platform, and under a real X server shows its main window, which the
# package's desktop entry knows by its window class. There it is ended as a
# person would end it, with the keyboard: Alt selects "Выход", the first item
# of the menu bar, Return triggers it. It must end with exit code 0 and
# write nothing into its working directory.
#   deb_smoke.sh <output dir> <id>
set -euo pipefail
out=$1 id=$2
if [ ! -r /etc/debian_version ]; then
    echo "not a Debian system: no Debian package"
    exit 77
fi
for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/deps.sh"; exit 1; }
done

lib=$(dirname "$(realpath "$0")")/../../tools/lib
# shellcheck source=tools/lib/xvfb.sh
. "$lib/xvfb.sh"
# shellcheck source=tools/lib/wait.sh
. "$lib/wait.sh"

work=$(mktemp -d)
program=''
cleanup() {
    # The program runs in a session of its own, with its bus daemon.
    [ -z "$program" ] || kill -- -"$program" 2>/dev/null || true
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT

dpkg-deb -x "$(echo "$out"/kvarelin_*.deb)" "$work/root"
exe=$work/root/usr/bin/kvarelin
entry=$work/root/usr/share/applications/$id.desktop

# A run path would point into the build tree or next to the executable;
# a packaged program finds Qt where the system keeps it.
readelf -d "$exe" >"$work/dynamic"
if grep -E 'R(UN)?PATH' "$work/dynamic"; then
    echo "the packaged executable carries a run path"
    exit 1
fi
if ldd "$exe" | grep 'not found'; then
    exit 1
fi

# A clean environment, as a desktop session would give: no desktop of the
# build machine, no sanitizer settings, a home and a working directory of
# its own.
mkdir -p "$work/home" "$work/cwd" "$work/runtime"
chmod 700 "$work/runtime"
clean=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8)

# Offscreen: it must still be running when stopped, not have ended by an
# error of its own.
set +e
(cd "$work/cwd" && "${clean[@]}" QT_QPA_PLATFORM=offscreen timeout 3 "$exe") >"$work/offscreen.log" 2>&1
code=$?
set -e
if [ $code -ne 124 ]; then
    echo "offscreen start ended with exit code $code:"
    cat "$work/offscreen.log"
    exit 1
fi

# X: a private Xvfb screen on a free display (tools/lib/xvfb.sh).
xvfb_start "$work/xvfb.log" || exit 1
display=$XVFB_DISPLAY

(cd "$work/cwd" && exec setsid "${clean[@]}" DISPLAY="$display" dbus-run-session -- "$exe") >"$work/x.log" 2>&1 &
program=$!

class=$(sed -n 's/^StartupWMClass=//p' "$entry")
export DISPLAY=$display
window=$(timeout 60 xdotool search --sync --onlyvisible --class "^$class\$" | head -1) || true
if [ -z "$window" ]; then
    echo "no visible window of class '$class' appeared:"
    cat "$work/x.log"
    exit 1
fi
title=$(xdotool getwindowname "$window")
[ "$title" = "Кварелин" ] || { echo "the window of class '$class' is '$title'"; exit 1; }

# No window manager runs, so the program gets the keyboard focus directly.
xdotool windowfocus --sync "$window"
xdotool key alt
xdotool key Return

# Bounded wait: a program that did not end is killed and the test fails.
if ! wait_gone "$program" 300; then
    echo "the program did not end after Alt, Return:"
    cat "$work/x.log"
    exit 1
fi
set +e
wait "$program"
code=$?
set -e
program=''
echo "main window '$title' (class $class) shown; exit code after Выход: $code"
[ $code -eq 0 ] || { cat "$work/x.log"; exit 1; }
if [ -n "$(ls -A "$work/cwd")" ]; then
    echo "the program wrote into its working directory:"
    ls -A "$work/cwd"
    exit 1
fi
