#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine, as ctest's CMAKE_CROSSCOMPILING_EMULATOR:
#   wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# PREFIX is a Wine prefix of our own (made on first use), so the user's
# ~/.wine is never touched. The exit code is the program's.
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

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko prompts, no menu entries, no sound devices.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winepulse.drv=d"
export WINEARCH=win64

# Debian's wine starts wine64 for a 64-bit program; wine32 is not needed.
wine=wine
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    # Several tests may start at once; one of them makes the prefix.
    (
        flock 9
        [ -f "$prefix/system.reg" ] || "$wine" wineboot -i >/dev/null 2>&1
        # Debian keeps Wine's own fonts (fonts-wine) where this Wine does not
        # look; the prefix's Fonts folder has them as on Windows.
        cp -n /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
        "$wineserver" -w
    ) 9>"$prefix.lock"
fi

while IFS='=' read -r name _; do
    case $name in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done < <(env)
export WINEQT_FORCE_STDERR_LOGGING=1

exec "$wine" "$@"
