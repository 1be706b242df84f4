#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# kvarelin-summary.exe, the portable zip's way in to the summary's window,
# double-clicked as Explorer starts it: from a working folder of Explorer's,
# not its own. It must start the kvarelin.exe beside it with
# --summary-window, in its own folder (the portable program's, where the
# logs are), and end; without a kvarelin.exe beside it, it says so in a box.
#   summary_launcher.sh KVARELIN-SUMMARY.EXE RECORDER.EXE WINEPREFIX
# RECORDER.EXE stands in for kvarelin.exe: it writes its command line and
# its working folder to started.txt there (tests/support/startrecorder_win.cpp).
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 KVARELIN-SUMMARY.EXE RECORDER.EXE WINEPREFIX" >&2; exit 2; }
launcher=$(realpath "$1")
recorder=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=tools/windows/wine-prefix.sh
. "$here/wine-prefix.sh"
# shellcheck source=tools/lib/wait.sh
. "$here/../lib/wait.sh"
wine_scratch
wine_prefix "$(realpath -m "$3")"

fail() {
    echo "$*" >&2
    exit 1
}

# A folder name with a space and Cyrillic, as a host's unpacked zip may have.
portable="$work/Кварелин 1.1"
mkdir -p "$portable" "$work/elsewhere"
cp "$launcher" "$portable/kvarelin-summary.exe"
cp "$recorder" "$portable/kvarelin.exe"
(cd "$work/elsewhere" && wine "$portable/kvarelin-summary.exe") || fail "kvarelin-summary.exe exited $?"
for _ in $(seq 150); do
    [ -f "$portable/started.txt" ] && break
    sleep 0.2
done
[ -f "$portable/started.txt" ] || fail "kvarelin-summary.exe started no kvarelin.exe in its own folder within 30 s"
mapfile -t started < <(tr -d '\r' <"$portable/started.txt")
expected_line="\"$(winepath -w "$portable")\\kvarelin.exe\" --summary-window"
[ "${started[0]}" = "$expected_line" ] \
    || fail "kvarelin.exe was started with «${started[0]}», not «$expected_line»"
folder=$(winepath -w "$portable")
[ "${started[1],,}" = "${folder,,}" ] \
    || fail "kvarelin.exe was started in «${started[1]}», not in the launcher's folder"
[ -z "$(ls "$work/elsewhere")" ] || fail "something was written to the launcher's own working folder"
echo "kvarelin-summary.exe started ${started[0]} in ${started[1]}"

# Alone, it tells the host in a box and ends with 1 once the box is closed.
xvfb_start "$work/xvfb.log" 800x600x24 || fail "no screen for the box"
export DISPLAY=$XVFB_DISPLAY
rm "$portable/kvarelin.exe"
wine "$portable/kvarelin-summary.exe" >/dev/null 2>&1 &
alone=$!
box=
for _ in $(seq 150); do
    box=$(xdotool search --onlyvisible --name '^Сводка протоколов$' 2>/dev/null | head -1) && [ -n "$box" ] && break
    sleep 0.2
done
[ -n "$box" ] || fail "kvarelin-summary.exe without kvarelin.exe showed no box within 30 s"
for try in 1 2 3; do
    xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
    wait_gone "$alone" 100 && break
    echo "the box is still open after Return ($try)"
done
code=0
wait "$alone" || code=$?
[ $code -eq 1 ] || fail "kvarelin-summary.exe without kvarelin.exe exited $code, not 1"
echo "kvarelin-summary.exe without kvarelin.exe: a box, then exit code 1"
