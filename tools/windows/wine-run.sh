#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine, as ctest's CMAKE_CROSSCOMPILING_EMULATOR:
#   wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# PREFIX is a Wine prefix of our own (made on first use by wine-prefix.sh,
# with Windows' arrangement of fonts), so the user's ~/.wine is never
# touched. The exit code is the program's.
#
# Wine passes no Unix variable named QT_* on to a Windows program; one named
# WINEQT_X arrives there as QT_X. So every QT_* the caller set (the tests'
# QT_QPA_PLATFORM=offscreen, QT_LOGGING_RULES) is handed on under that name.
# Without a console, Qt Test would write to OutputDebugString;
# QT_FORCE_STDERR_LOGGING brings its output back to the terminal.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PREFIX PROGRAM.exe [ARGS...]" >&2; exit 2; }
prefix=$1
shift

# shellcheck source=tools/windows/wine-prefix.sh
. "$(dirname "$0")/wine-prefix.sh"
wine_prefix "$prefix"

while IFS='=' read -r name _; do
    case $name in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done < <(env)
export WINEQT_FORCE_STDERR_LOGGING=1

exec wine "$@"
