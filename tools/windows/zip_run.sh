#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real kvarelin.exe under Wine started as Explorer starts it from inside
# its zip: a copy in %TEMP%\Temp1_kvarelin-VERSION-win64.zip\kvarelin-VERSION,
# that folder its working folder. Before any run it must tell the tester
# that the logs would be lost there, in a box over the main window
# («Протоколы не сохранятся»); after OK the main window is the program's
# as ever, and "Выход" ends it with exit code 0.
#   zip_run.sh KVARELIN.EXE WINEPREFIX VERSION [SCREENSHOT_DIR]
# Started from a folder of its own, the program says nothing: real_run.sh
# runs it so and drives a whole test run through its windows.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 KVARELIN.EXE WINEPREFIX VERSION [SCREENSHOT_DIR]" >&2; exit 2; }
exe=$(realpath "$1")
export WINEPREFIX=$2
version=$3
shots=${4:-}
[ -z "$shots" ] || shots=$(realpath "$shots")

# shellcheck source=tools/windows/wine-prefix.sh
. "$(dirname "$(realpath "$0")")/wine-prefix.sh"
# shellcheck source=tools/lib/keys.sh
. "$(dirname "$(realpath "$0")")/../lib/keys.sh"
wine_scratch
wine_prefix "$WINEPREFIX"
# No virtual desktop: every window of the program is a window of the X
# screen, which xdotool finds by its caption.
xvfb_start "$work/xvfb.log" 800x600x24
export DISPLAY=$XVFB_DISPLAY

temp=$(wine cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')
copy="$(winepath -u "$temp")/Temp1_kvarelin-$version-win64.zip/kvarelin-$version"
rm -rf "$(dirname "$copy")"
mkdir -p "$copy"
cp "$exe" "$copy/kvarelin.exe"
echo "started from $temp\\Temp1_kvarelin-$version-win64.zip\\kvarelin-$version"

fail() {
    echo "$*" >&2
    [ -z "$shots" ] || import -window root "$shots/windows-zip-copy-failed.png" 2>/dev/null || true
    [ -z "${started:-}" ] || kill "$started" 2>/dev/null || true
    exit 1
}

# find_window CAPTION: the id of the shown window of that caption, once there.
find_window() {
    local window=
    for _ in $(seq 150); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.2
    done
    echo "$window"
}

(cd "$copy" && exec wine "$copy/kvarelin.exe") >"$work/kvarelin.out" 2>&1 &
started=$!
box=$(find_window 'Протоколы не сохранятся')
[ -n "$box" ] || fail "started from the zip's copy, the program said nothing of the logs"
main=$(find_window 'Кварелин')
[ -n "$main" ] || fail "no main window under the box"
echo "the box «Протоколы не сохранятся» over the main window"
sleep 1
[ -z "$shots" ] || import -window root png:- | convert - -trim +repage "$shots/windows-zip-copy.png"

# OK closes it; the main window is the program's again: "Выход" ends it.
xdotool windowfocus --sync "$box"
keys Return
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Протоколы не сохранятся$' >/dev/null 2>&1 || break
    sleep 0.2
done
xdotool search --onlyvisible --name '^Протоколы не сохранятся$' >/dev/null 2>&1 && fail "OK left the box open"
sleep 0.5
xdotool windowfocus --sync "$main"
keys alt Return
for _ in $(seq 100); do kill -0 "$started" 2>/dev/null || break; sleep 0.2; done
kill -0 "$started" 2>/dev/null && fail "the program did not end on Выход"
code=0
wait "$started" || code=$?
started=
[ $code -eq 0 ] || fail "exit code $code"
[ -z "$(ls "$copy"/*.log 2>/dev/null)" ] || fail "a log was written without a run"
echo "OK closed the box, Выход ended the program with exit code 0"
