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
"$top/tools/deps.sh" hyperfine valgrind heaptrack xvfb xauth dbus time python3

# The bench preset: a Release build of the benchmarks in build-bench.
build="$top/build-bench"
(cd "$top" && cmake --preset bench >/dev/null && cmake --build --preset bench >/dev/null)

# A private session bus for both sides, so that Qt neither starts a
# dbus-launch of its own under X nor talks to the desktop's bus.
exec dbus-run-session -- python3 "$top/bench/measure.py" "$build" "$@"
