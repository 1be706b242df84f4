#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# One short test run of the real kvarelin.exe under Wine, driven like a
# person at the keyboard, and the log it leaves checked byte for byte:
#   real_run.sh KVARELIN.EXE WINEPREFIX [SCREENSHOT_DIR]
#
# The program runs with Qt's windows platform, the one it has on Windows,
# inside a Wine virtual desktop on a private Xvfb whose keyboard is Russian
# (as a tester's would be); xdotool presses the keys. The run is the worked
# example: the name "Гость", answers A and C to question 1 (after A to D,
# one too many, were refused), none to question 2, "Нет" at question 3 and "Да" to the abort prompt, the results closed,
# then the three windows of the help menu, then "Выход". The log must be
# code page 1251 with CR LF, the exit code 0. With SCREENSHOT_DIR, every
# window met on the way is saved there as windows-*.png (with -144dpi and
# the like at another WINE_DPI than 96).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 KVARELIN.EXE WINEPREFIX [SCREENSHOT_DIR]" >&2; exit 2; }
exe=$(realpath "$1")
export WINEPREFIX=$2
shots=${3:-}
[ -z "$shots" ] || shots=$(realpath "$shots")

# WINE_DPI (default 96) is the screen's resolution: 144 makes Qt draw at
# one and a half times, as on a Windows set to 150 %. The screen grows with
# it, so the windows have the same room around them.
dpi=${WINE_DPI:-96}
width=$((800 * dpi / 96))
height=$((600 * dpi / 96))

# The prefix (made by wine-prefix.sh, with Windows' arrangement of fonts, at
# the screen resolution asked for) and a screen of its own, whose keyboard
# is Russian.
# shellcheck source=tools/windows/wine-prefix.sh
. "$(dirname "$(realpath "$0")")/wine-prefix.sh"
# shellcheck source=tools/lib/keys.sh
. "$(dirname "$(realpath "$0")")/../lib/keys.sh"
# shellcheck source=tools/lib/wait.sh
. "$(dirname "$(realpath "$0")")/../lib/wait.sh"
wine_scratch
wine_prefix "$WINEPREFIX" "$dpi"
wine_desktop "$width" "$height" "$work"
setxkbmap -layout ru

screen() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum; }

# Waits until the screen differs from $1 and then stays still for a moment:
# the window the last keys opened is drawn.
settled=
settle() {
    local before=$1 last now still=0
    last=$(screen)
    for _ in $(seq 150); do
        sleep 0.2
        now=$(screen)
        if [ "$now" = "$last" ] && [ "$now" != "$before" ]; then
            still=$((still + 1))
            if [ $still -ge 3 ]; then
                settled=$now
                return 0
            fi
        else
            still=0
        fi
        last=$now
    done
    echo "the screen did not change or did not settle" >&2
    import -window root "$work/stuck.png" 2>/dev/null && cp "$work/stuck.png" "${shots:-/tmp}/real-run-stuck.png"
    return 1
}

# Presses keys one at a time, like a person (tools/lib/keys.sh), then
# waits for the screen to settle when asked to.
step() {
    local before
    before=$(screen)
    keys "$@"
    settle "$before"
}

shot() {
    [ -n "$shots" ] || return 0
    # The desktop's colour around the windows is trimmed away.
    local suffix=
    [ "$dpi" = 96 ] || suffix=-${dpi}dpi
    import -window root png:- | convert - -trim +repage "$shots/windows-$1$suffix.png"
}

mkdir -p "$work/run"
cd "$work/run"
# Arguments other than --help and --version are ignored: the run below goes
# as it would without them.
wine "$exe" --fullscreen -hv -platform minimal >"$work/kvarelin.out" 2>&1 &
kvarelin=$!

empty=$(screen)
settle "$empty"
# The pointer out of the way, so that no control shows it hovering.
xdotool mousemove $((width - 10)) $((height - 10)) sleep 0.2 mousemove $((width - 1)) $((height - 1)) sleep 0.5
shot main-window
# Alt goes to the menu bar: "Выход", then → "Начать тестирование".
step alt Right Return
# The name: the box comes third in the dialog's tab order.
keys Tab Tab
step shift+Cyrillic_ghe Cyrillic_o Cyrillic_es Cyrillic_te Cyrillic_softsign
shot name-dialog
step Return
# Question 1 (at most three answers) with A to D ticked is refused; asked
# again, A and C (the answers follow "Да" and "Нет").
step Tab Tab space Tab space Tab space Tab space
step Return
shot too-many-answers
step Return
step Tab Tab space Tab Tab space
shot question
step Return
# Question 2 with nothing ticked; question 3 declined; the run ended.
step Return
step Escape
shot abort-prompt
step Return
shot results
step Return
# The help menu (third in the menu bar) and its three windows, each closed
# by its title bar's close button (Alt+F4).
step alt Right Right Return
shot menu
step Return
shot about-test
step alt+F4
step alt Right Right Return Down Return
shot about-program
step alt+F4
step alt Right Right Return Down Down Return
shot about-authors
step alt+F4
# "Выход", the first item of the menu bar.
keys alt Return

status=0
if ! wait_gone $kvarelin 300; then
    echo "kvarelin.exe did not end after Выход" >&2
    exit 1
fi
wait $kvarelin || status=$?
if [ $status -ne 0 ]; then
    echo "kvarelin.exe ended with exit code $status" >&2
    cat "$work/kvarelin.out" >&2
    exit 1
fi

# The log as the worked example has it, encoded here by iconv.
expected=$work/expected.log
printf '%s\r\n' \
    "Тестируемый(ая): Гость" \
    "Баллы по вопросам:" \
    "Вопрос 1." \
    "  40   30   20   10    5   -5   -1" \
    "  10   15    5   30   40   15   -5" \
    "Вопрос 2." \
    "Результаты тестирования:" \
    "Ваниар: 50" \
    "Нолдор: 45" \
    "Тэлери: 25" \
    "Синдар: 40" \
    "Нандор: 45" \
    "Авари: 10" \
    "Эллери Ахэ: -6" \
    "Чем больше баллов набрано в той или иной графе," \
    "тем больше вероятность того, что Вы принадлежите" \
    "именно к данному эльфийскому народу." | iconv -f UTF-8 -t CP1251 >"$expected"

files=$(ls -A)
if [ "$files" != "Гость.log" ]; then
    echo "expected only Гость.log in the working folder, found: $files" >&2
    exit 1
fi
if ! cmp "$expected" Гость.log; then
    echo "Гость.log is not the worked example's log:" >&2
    diff <(iconv -f CP1251 -t UTF-8 "$expected" | cat -A) <(iconv -f CP1251 -t UTF-8 Гость.log | cat -A) >&2 || true
    exit 1
fi
echo "kvarelin.exe under Wine: Гость.log is the worked example's, $(stat -c %s Гость.log) bytes, exit code 0"
