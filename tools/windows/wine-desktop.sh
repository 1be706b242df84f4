#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows test program under Wine with Qt's windows platform, the
# one a tester's Windows has, at a given screen resolution:
#   wine-desktop.sh PREFIX DPI PROGRAM.exe [ARGS...]
# The prefix is made by wine-prefix.sh (Windows' arrangement of fonts, the
# screen at DPI), the program runs in a Wine virtual desktop on a private
# Xvfb. So the program meets the system's own font database and Qt's
# scaling for that resolution, as on Windows, where the offscreen platform
# would have only the fonts the program brings. The exit code is the
# program's.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 PREFIX DPI PROGRAM.exe [ARGS...]" >&2; exit 2; }
prefix=$1 dpi=$2
shift 2

# shellcheck source=tools/windows/wine-prefix.sh
. "$(dirname "$(realpath "$0")")/wine-prefix.sh"
wine_scratch

wine_prefix "$prefix" "$dpi"
wine_desktop $((1024 * dpi / 96)) $((768 * dpi / 96)) "$work"

# Wine hands a Windows program the Unix variables named WINEQT_* as QT_*.
export WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1
[ -z "${QT_LOGGING_RULES:-}" ] || export WINEQT_LOGGING_RULES=$QT_LOGGING_RULES
status=0
wine "$@" || status=$?
exit $status
