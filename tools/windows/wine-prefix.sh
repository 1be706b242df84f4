#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The one place a Wine prefix of the project is made. Sourced, it gives
#   wine_prefix PREFIX [DPI]
# which exports WINEPREFIX and the settings every Wine run here shares,
# makes the prefix on first use (under a lock: several tests may start at
# once) and gives it the screen resolution DPI (default 96) and the font
# smoothing WINE_FONT_SMOOTHING names: "standard" (the default: grey
# smoothing, ClearType off, as a new Wine prefix has it) or "cleartype"
# (as Windows 10 and 11 come).
#
# A prefix gets Windows' own arrangement of fonts, not Wine's: Windows 10
# and 11 have "MS Sans Serif" only as the raster font sserife.fon, while
# Wine ships a TrueType ms_sans_serif.ttf that would hide what a real
# Windows does to a program asking for it. So Wine's .fon files lie in
# drive_c/windows/Fonts and its ms_sans_serif.ttf does not, nor the other
# TrueType stand-ins it has for faces Windows has only as raster fonts
# (Courier, Fixedsys, Small Fonts, System); its other TrueType fonts
# (Tahoma for message boxes, Marlett for the title bars' buttons) are there
# as Windows has theirs. Debian keeps them (fonts-wine) where its Wine does
# not look by itself.

wine_fonts=${WINE_FONTS:-/usr/share/wine/fonts}

# shellcheck source=tools/lib/xvfb.sh
. "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../lib/xvfb.sh"

wine_prefix() {
    local prefix=$1 dpi=${2:-96} smoothing=${WINE_FONT_SMOOTHING:-standard} smoothing_type
    case $smoothing in
    standard) smoothing_type=1 ;;
    cleartype) smoothing_type=2 ;;
    *)
        echo "WINE_FONT_SMOOTHING is standard or cleartype, not $smoothing" >&2
        return 2
        ;;
    esac
    export WINEPREFIX=$prefix
    export WINEDEBUG=${WINEDEBUG:--all}
    # No Mono or Gecko prompts, no menu entries, no sound devices.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winepulse.drv=d"
    export WINEARCH=win64
    local wineserver
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/system.reg" ]; then
            wine wineboot -i >/dev/null 2>&1
            local fonts=$prefix/drive_c/windows/Fonts f
            mkdir -p "$fonts"
            for f in "$wine_fonts"/*.fon "$wine_fonts"/*.ttf; do
                [ -f "$f" ] || continue
                case ${f##*/} in
                ms_sans_serif.ttf | courier.ttf | fixedsys*.ttf | small_fonts*.ttf | system.ttf) ;;
                *) cp -n "$f" "$fonts/" ;;
                esac
            done
            "$wineserver" -w
        fi
        if [ "$(cat "$prefix/.kvarelin-dpi" 2>/dev/null)" != "$dpi" ]; then
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
            "$wineserver" -w
            echo "$dpi" >"$prefix/.kvarelin-dpi"
        fi
        if [ "$(cat "$prefix/.kvarelin-smoothing" 2>/dev/null)" != "$smoothing" ]; then
            wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothing /d 2 /f >/dev/null 2>&1
            wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d "$smoothing_type" /f \
                >/dev/null 2>&1
            "$wineserver" -w
            echo "$smoothing" >"$prefix/.kvarelin-smoothing"
        fi
    ) 9>"$prefix.lock"
}

# Removes a prefix once its Wine server has gone. The server stays a few
# seconds after its last program and saves the registry into the prefix as
# it goes, so a prefix taken away under it is left half removed ("Directory
# not empty"). `wineserver -w` waits for it (a minute at most: a program
# still running there is then ended with -k); a file written after that
# last moment is met by trying again, ten times in five seconds, and the
# last try says what stays.
#   wine_prefix_remove PREFIX
wine_prefix_remove() {
    local prefix=$1 _
    [ -e "$prefix" ] || return 0
    if [ -f "$prefix/system.reg" ]; then
        if ! WINEPREFIX=$prefix timeout 60 wineserver -w 2>/dev/null; then
            WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
            WINEPREFIX=$prefix timeout 30 wineserver -w 2>/dev/null || true
        fi
    fi
    for _ in $(seq 10); do
        rm -rf "$prefix" 2>/dev/null && return 0
        sleep 0.5
    done
    rm -rf "$prefix"
}

# A scratch folder in work (global: the caller's too), and a trap that, when
# the script ends, stops the Wine server and the screen wine_desktop started
# and removes the folder.
#   wine_scratch
wine_scratch() {
    work=$(mktemp -d)
    XVFB_PID=
    trap wine_cleanup EXIT
}

wine_cleanup() {
    # -k only asks the server to go; the next program of this prefix must
    # not meet it half gone, with its desktop on a screen already closed.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    xvfb_stop
    rm -rf "$work"
}

# Gives the programs of the current prefix a screen of their own for Qt's
# windows platform: a private Xvfb of WIDTHxHEIGHT (tools/lib/xvfb.sh's, on
# a display it picks itself; DISPLAY exported; wine_cleanup or the caller's
# xvfb_stop ends it), and one Wine virtual desktop of the screen's size,
# where a caret does not blink, so that a still screen means a settled
# window.
#   wine_desktop WIDTH HEIGHT WORKDIR
wine_desktop() {
    local width=$1 height=$2 work=$3
    # No auto-repeat: a key a script holds a while (a loaded machine makes
    # every hold longer) is pressed once.
    xvfb_start "$work/xvfb.log" "${width}x${height}x24" -r || return 1
    export DISPLAY=$XVFB_DISPLAY
    wine_virtual_desktop "$width" "$height"
}

# The current prefix's programs in one Wine virtual desktop of WIDTHxHEIGHT
# on the screen DISPLAY names, with no blinking caret.
#   wine_virtual_desktop WIDTH HEIGHT
wine_virtual_desktop() {
    local width=$1 height=$2
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Kvarelin /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Kvarelin /d "${width}x${height}" /f >/dev/null 2>&1
    wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /d -1 /f >/dev/null 2>&1
    wineserver -w
}
