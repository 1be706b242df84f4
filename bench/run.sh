#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the benchmarks in a Release folder of their own (build-bench),
# runs every one of them and prints one markdown table. Not part of the
# test suite or of CI; see bench/README.md.
#   bench/run.sh            the full set (a few minutes)
#   bench/run.sh --quick    fewer repetitions, to try the script out
#   bench/run.sh --windows  also the start-up rows of the Windows build
#                           under Wine (build-win-bench, by
#                           tools/windows/build.sh bench; with
#                           --only windows, those alone)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
args=() windows=
for arg in "$@"; do
    if [ "$arg" = --windows ]; then
        windows=1
    else
        args+=("$arg")
    fi
done
"$top/tools/deps.sh" hyperfine valgrind heaptrack xvfb xauth xdotool dbus time python3 libxtst-dev \
    fonts-dejavu-core fonts-dejavu-extra

# The bench preset: a Release build of the benchmarks in build-bench.
build="$top/build-bench"
(cd "$top" && cmake --preset bench >/dev/null && cmake --build --preset bench >/dev/null)

# One Xvfb screen for every run on X, started as the tests' scripts start
# theirs; -noreset keeps the server as it is between runs, instead of a
# reset each time a run's last client leaves.
# shellcheck source=../tools/lib/xvfb.sh
. "$top/tools/lib/xvfb.sh"
xvfb_start "$build/xvfb.log" 1280x1024x24 -noreset
# The pointer rests in the screen's last corner, outside every window of
# either side (the runs use no mouse): at the centre, where Xvfb puts it,
# it lay over both sides' centred windows, and each paid hover repaints of
# whatever control lay under it, which depends on where the two lay out
# their controls, not on their work.
DISPLAY=$XVFB_DISPLAY xdotool mousemove 1279 1023
wine_work=
stop() {
    if [ -n "$wine_work" ]; then
        wineserver -k 2>/dev/null || true
        wine_prefix_remove "$WINEPREFIX"
        rm -rf "$wine_work"
    fi
    xvfb_stop
}
trap stop EXIT

# The Windows build's two programs, stripped as the downloads carry the
# program, in a Wine prefix of the bench's own (Windows' arrangement of
# fonts, 96 dpi) with one virtual desktop on the same Xvfb: Qt's windows
# platform, as a tester's Windows has it. The prefix's Wine server is
# started first and kept running (-p) across the runs, so that no run pays
# for its start; its time at work is counted with each run's.
if [ -n "$windows" ]; then
    "$top/tools/deps.sh" windows
    (cd "$top" && tools/windows/build.sh bench >/dev/null)
    # shellcheck source=../tools/windows/wine-prefix.sh
    . "$top/tools/windows/wine-prefix.sh"
    wine_work=$(mktemp -d /tmp/kvarelin-bench-wine-XXXXXX)
    for exe in kvarelin_bench baseline_bench; do
        x86_64-w64-mingw32-strip -o "$wine_work/$exe.exe" "$top/build-win-bench/$exe.exe"
    done
    wine_prefix "$wine_work/prefix" 96
    DISPLAY=$XVFB_DISPLAY wine_virtual_desktop 1024 768
    wineserver -f -p >/dev/null 2>&1 &
    wineserver_pid=$!
    args+=(--wine "$wine_work" --wineserver-pid "$wineserver_pid")
fi

# A private session bus for both sides, so that Qt neither starts a
# dbus-launch of its own under X nor talks to the desktop's bus.
dbus-run-session -- python3 "$top/bench/measure.py" "$build" --display "$XVFB_DISPLAY" ${args[@]+"${args[@]}"}
