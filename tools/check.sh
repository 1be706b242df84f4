#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Kvarelin and runs its tests: a short libFuzzer run over the
# tester's name on its way to the log's file name (clang), then the whole
# suite twice, once as released (warnings are errors) and once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/deps.sh check

for preset in fuzz default asan; do
    echo "== $preset build and tests"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
