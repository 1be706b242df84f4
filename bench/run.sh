#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the benchmarks in a Release folder of their own (build-bench),
# runs every one of them and prints one markdown table. Not part of the
# test suite or of CI; see bench/README.md.
#   bench/run.sh            the full set (a few minutes)
#   bench/run.sh --quick    fewer repetitions, to try the script out
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/deps.sh" hyperfine valgrind heaptrack xvfb xauth dbus time python3 libxtst-dev \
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
trap xvfb_stop EXIT

# A private session bus for both sides, so that Qt neither starts a
# dbus-launch of its own under X nor talks to the desktop's bus.
dbus-run-session -- python3 "$top/bench/measure.py" "$build" --display "$XVFB_DISPLAY" "$@"
