#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# kvarelin.exe --summary typed in a command prompt under Wine, its output
# not redirected: the program of the windows subsystem has no console of its
# own and must answer in the one of cmd.exe, with its exit code.
#   summary_console.sh KVARELIN.EXE WINEPREFIX
# `script` gives Wine a terminal, so cmd runs in a real console, as on
# Windows; no display is involved. Wine hands cmd's console on to the
# program as its standard handles, which Windows does not do for a program
# of the windows subsystem: there the program attaches to its parent's
# console itself (platform/terminal_win.cpp), a step this run cannot show.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 KVARELIN.EXE WINEPREFIX" >&2; exit 2; }
exe=$(realpath "$1")
unset DISPLAY WAYLAND_DISPLAY
# shellcheck source=tools/windows/wine-prefix.sh
. "$(dirname "$0")/wine-prefix.sh"
# Made, fonts arranged and settled (wineserver -w) before the first run:
# the first cmd of a prefix still being set up can end without a word.
wine_prefix "$(realpath -m "$2")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A log as the program writes it: Гость, "Нет" at question 1 and "Да" to the
# abort prompt; and a file that is no log.
mkdir "$work/вечер"
printf '%s\r\n' 'Тестируемый(ая): Гость' 'Баллы по вопросам:' 'Результаты тестирования:' \
    'Ваниар: 0' 'Нолдор: 0' 'Тэлери: 0' 'Синдар: 0' 'Нандор: 0' 'Авари: 0' 'Эллери Ахэ: 0' \
    'Чем больше баллов набрано в той или иной графе,' 'тем больше вероятность того, что Вы принадлежите' \
    'именно к данному эльфийскому народу.' | iconv -f UTF-8 -t CP1251 >"$work/вечер/Гость.log"
printf 'notes\r\n' >"$work/вечер/заметки.log"
cp "$exe" "$work/kvarelin.exe"

# Runs a command line in cmd inside a terminal; prints what the console
# showed, without the terminal's control sequences and carriage returns.
console() {
    local rc=0
    (cd "$work" && script -qec "wine cmd /c $*" /dev/null >"$work/console.txt" 2>&1) || rc=$?
    sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g; s/\r//g' "$work/console.txt"
    return $rc
}

fail=0
expect() { # expect CODE TEXT COMMAND...
    local code=$1 text=$2 shown rc=0
    shift 2
    shown=$(console "$@") || rc=$?
    if [ "$rc" != "$code" ] || ! grep -qF -- "$text" <<<"$shown"; then
        echo "cmd /c $*: exit code $rc (not $code), shown:" >&2
        echo "$shown" >&2
        echo "expected a line with: $text" >&2
        fail=1
    fi
}

expect 0 'Протоколы в папке «' kvarelin.exe --summary вечер
# The console's width (80 columns): the short words of a narrow table.
expect 0 'прерван на 1' kvarelin.exe --summary вечер
expect 0 'Пропущен «заметки.log»: не протокол Кварелина' kvarelin.exe --summary вечер
expect 1 'Не удалось прочитать папку «' kvarelin.exe --summary нет-такой
expect 2 'kvarelin: неизвестный параметр «--bad».' kvarelin.exe --summary --bad
expect 2 'Может быть, имелось в виду --summary?' kvarelin.exe --sumary вечер
[ $fail -eq 0 ] && echo "kvarelin.exe --summary answers in the console of cmd"
exit $fail
