#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer's Start-menu entry «Сводка протоколов» as a host meets it:
# installed silently into a fresh prefix at DPI, two logs in Documents, the
# entry opened (`wine start`, the shortcut's own target, arguments and
# working folder) on a Wine virtual desktop. Its window «Сводка протоколов»
# must show; a screenshot of the screen, where the window names its folder
# and lists the two runs, lands in SHOTDIR as
# windows-summary-start-menu[-<dpi>dpi].png.
#   start_menu_summary.sh SETUP.EXE WINEPREFIX DPI SHOTDIR
# build.sh install runs it at 96 and 144 dpi.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 SETUP.EXE WINEPREFIX DPI SHOTDIR" >&2; exit 2; }
setup=$(realpath "$1")
prefix=$(realpath -m "$2")
dpi=$3
shots=$(realpath "$4")
width=$((1024 * dpi / 96)) height=$((768 * dpi / 96))
here=$(dirname "$(realpath "$0")")
# shellcheck source=tools/windows/wine-prefix.sh
. "$here/wine-prefix.sh"
# shellcheck source=tools/lib/wait.sh
. "$here/../lib/wait.sh"
wine_scratch
wine_prefix_remove "$prefix"
wine_prefix "$prefix" "$dpi"

fail() {
    echo "$*" >&2
    import -window root "$shots/windows-summary-start-menu-failed.png" 2>/dev/null || true
    exit 1
}

wine "$setup" /S || fail "the silent install exited $?"
user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
documents=$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%\Documents' 2>/dev/null | tr -d '\r')")
mkdir -p "$documents"
# Two runs as the program writes them: one aborted at question 1, one at
# question 2 with its totals.
printf '%s\r\n' 'Тестируемый(ая): Гость' 'Баллы по вопросам:' 'Результаты тестирования:' \
    'Ваниар: 0' 'Нолдор: 0' 'Тэлери: 0' 'Синдар: 0' 'Нандор: 0' 'Авари: 0' 'Эллери Ахэ: 0' \
    'Чем больше баллов набрано в той или иной графе,' 'тем больше вероятность того, что Вы принадлежите' \
    'именно к данному эльфийскому народу.' | iconv -f UTF-8 -t CP1251 >"$documents/Гость.log"
printf '%s\r\n' 'Тестируемый(ая): Иван' 'Баллы по вопросам:' 'Вопрос 1.' \
    '  40   30   20   10    5   -5   -1' '  10   15    5   30   40   15   -5' 'Вопрос 2.' \
    'Результаты тестирования:' 'Ваниар: 50' 'Нолдор: 45' 'Тэлери: 25' 'Синдар: 40' 'Нандор: 45' \
    'Авари: 10' 'Эллери Ахэ: -6' \
    'Чем больше баллов набрано в той или иной графе,' 'тем больше вероятность того, что Вы принадлежите' \
    'именно к данному эльфийскому народу.' | iconv -f UTF-8 -t CP1251 >"$documents/Иван.log"
wineserver -w

wine_desktop "$width" "$height" "$work" || fail "no screen"
wine start /wait "C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Сводка протоколов.lnk" \
    >"$work/start.out" 2>&1 &
started=$!
window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name '^Сводка протоколов' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "the Start-menu entry «Сводка протоколов» showed no window «Сводка протоколов» within 30 s"
# Drawn once the screen has stayed the same for a moment.
last=''
still=0
for _ in $(seq 150); do
    now=$(import -window root -depth 8 rgb:- 2>/dev/null | md5sum)
    if [ "$now" = "$last" ]; then
        still=$((still + 1))
        [ $still -ge 3 ] && break
    else
        still=0
    fi
    last=$now
    sleep 0.2
done
suffix=
[ "$dpi" = 96 ] || suffix=-${dpi}dpi
import -window root png:- | convert - -trim +repage "$shots/windows-summary-start-menu$suffix.png"
echo "the Start-menu entry «Сводка протоколов» at $dpi dpi: $(xdotool getwindowname "$window");" \
    "$shots/windows-summary-start-menu$suffix.png"
wine taskkill /f /im kvarelin.exe >/dev/null 2>&1 || true
wait_gone "$started" 100 || kill "$started" 2>/dev/null || true
wineserver -w
wine_prefix_remove "$prefix"
