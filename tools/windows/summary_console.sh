#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The summary typed in a command prompt under Wine.
#   summary_console.sh KVARELIN.EXE KVARELIN.COM WINEPREFIX
# First kvarelin.exe itself in `cmd /c`, its output not redirected: the
# program of the windows subsystem has no console of its own and must answer
# in the one of cmd.exe, with its exit code. `script` gives Wine a terminal,
# so cmd runs in a real console, as on Windows; no display is involved. Wine
# hands cmd's console on to the program as its standard handles, which
# Windows does not do for a program of the windows subsystem: there the
# program attaches to its parent's console itself (platform/terminal_win.cpp),
# a step this run cannot show.
#
# Then as a host types it: `kvarelin …` at an interactive cmd, which finds
# kvarelin.com first (tools/windows/cmd_prompt.py drives it through a
# pseudo-terminal). cmd does not wait for a windowed program, so kvarelin.exe
# alone gives the prompt back before its answer and %ERRORLEVEL% 0; through
# the companion the answer comes before the next prompt, with the program's
# exit code, into the console or the file it is redirected to. A command
# line that opens a window (the main one, the summary's) gives the prompt
# back while the window stays (on a private X screen).
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 KVARELIN.EXE KVARELIN.COM WINEPREFIX" >&2; exit 2; }
exe=$(realpath "$1")
com=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
unset DISPLAY WAYLAND_DISPLAY
# shellcheck source=tools/windows/wine-prefix.sh
. "$(dirname "$0")/wine-prefix.sh"
# Made, fonts arranged and settled (wineserver -w) before the first run:
# the first cmd of a prefix still being set up can end without a word.
wine_prefix "$(realpath -m "$3")"

work=$(mktemp -d)
cleanup() {
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT

# A log as the program writes it: Гость, "Нет" at question 1 and "Да" to the
# abort prompt; and a file that is no log.
mkdir "$work/вечер"
printf '%s\r\n' 'Тестируемый(ая): Гость' 'Баллы по вопросам:' 'Результаты тестирования:' \
    'Ваниар: 0' 'Нолдор: 0' 'Тэлери: 0' 'Синдар: 0' 'Нандор: 0' 'Авари: 0' 'Эллери Ахэ: 0' \
    'Чем больше баллов набрано в той или иной графе,' 'тем больше вероятность того, что Вы принадлежите' \
    'именно к данному эльфийскому народу.' | iconv -f UTF-8 -t CP1251 >"$work/вечер/Гость.log"
printf 'notes\r\n' >"$work/вечер/заметки.log"
# An evening of three, in a folder whose name is typed at the prompt.
mkdir "$work/evening"
for name in Гость Ivan Maria; do
    cp "$work/вечер/Гость.log" "$work/evening/$name.log"
done
cp "$exe" "$work/kvarelin.exe"

# Runs cmd with these arguments inside a terminal; prints what the console
# showed, without the terminal's control sequences and carriage returns.
console() {
    local rc=0
    (cd "$work" && script -qec "wine cmd $*" /dev/null >"$work/console.txt" 2>&1) || rc=$?
    sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g; s/\r//g' "$work/console.txt"
    return $rc
}

fail=0
expect() { # expect CODE TEXT CMD-ARGUMENTS...
    local code=$1 text=$2 shown rc=0
    shift 2
    shown=$(console "$@") || rc=$?
    if [ "$rc" != "$code" ] || ! grep -qF -- "$text" <<<"$shown"; then
        echo "cmd $*: exit code $rc (not $code), shown:" >&2
        echo "$shown" >&2
        echo "expected a line with: $text" >&2
        fail=1
    fi
}

expect 0 'Протоколы в папке «' /c kvarelin.exe --summary вечер
# The console's width (80 columns): the short words of a narrow table.
expect 0 'прерван на 1' /c kvarelin.exe --summary вечер
expect 0 'Пропущен «заметки.log»: не протокол Кварелина' /c kvarelin.exe --summary вечер
expect 1 'Не удалось прочитать папку «' /c kvarelin.exe --summary нет-такой
expect 2 'kvarelin: неизвестный параметр «--bad».' /c kvarelin.exe --summary --bad
expect 2 'Может быть, имелось в виду --summary?' /c kvarelin.exe --sumary вечер
[ $fail -eq 0 ] && echo "kvarelin.exe --summary answers in the console of cmd"

# The same through the companion, redirected: the answer in the file, the
# exit code through cmd's.
cp "$com" "$work/kvarelin.com"
expect 0 '' /c kvarelin.com --summary evening '">"' table.txt
if ! grep -qxF 'Протоколы в папке «'"$(winepath -w "$work/evening")"'»: 3.' "$work/table.txt" \
    || ! grep -qxF 'Пройдено до конца: 0 из 3.' "$work/table.txt"; then
    echo "kvarelin.com --summary evening > table.txt: not the table of the evening:" >&2
    cat "$work/table.txt" >&2
    fail=1
fi
# (cmd reads %ERRORLEVEL% when it reads the line, before the line runs;
# with /v:on it reads !ERRORLEVEL! when it comes to it.)
expect 1 'code=1' /v:on /c kvarelin.com --summary nosuch '">"' nothing.txt '"&"' echo code=!ERRORLEVEL!
if [ -s "$work/nothing.txt" ]; then
    echo "kvarelin.com --summary nosuch > nothing.txt wrote into the file:" >&2
    cat "$work/nothing.txt" >&2
    fail=1
fi
expect 1 '' /c kvarelin.com --summary nosuch '"2>"' reason.txt
grep -qF 'Не удалось прочитать папку «' "$work/reason.txt" || {
    echo "kvarelin.com --summary nosuch 2> reason.txt: no reason in the file" >&2
    fail=1
}

# Typed at an interactive cmd, as a host does: each answer before the next
# prompt. Folder names in ASCII: what is typed goes through the terminal's
# encoding, what is shown does not.
# The workbook the Windows program writes is one LibreOffice reads: the
# tester's name as the log holds it and the log's file, one row a run.
expect 0 '' /c kvarelin.com --summary evening --xlsx club.xlsx
if ! file "$work/club.xlsx" | grep -q 'Microsoft Excel 2007+'; then
    echo "kvarelin.com --summary evening --xlsx club.xlsx: no workbook ($(file -b "$work/club.xlsx" 2>&1))" >&2
    fail=1
elif command -v soffice >/dev/null; then
    mkdir "$work/read-back"
    HOME=$work/read-back soffice --headless --norestore --convert-to csv:"Text - txt - csv (StarCalc)":44,34,76 \
        --outdir "$work/read-back" "$work/club.xlsx" >/dev/null 2>&1 || true
    for name in Гость Ivan Maria; do
        grep -q "^Гость,$name.log,2" "$work/read-back/club.csv" 2>/dev/null || {
            echo "LibreOffice did not read the run of $name from the workbook:" >&2
            cat "$work/read-back/club.csv" >&2 2>/dev/null
            fail=1
        }
    done
else
    echo "no LibreOffice here: the workbook was not read back"
fi

tab=$'\t'
cat >"$work/typed.tsv" <<TESTS
kvarelin --summary nosuch${tab}has${tab}Не удалось прочитать папку «$(winepath -w "$work")\\nosuch»: такой папки нет.
echo %ERRORLEVEL%${tab}is${tab}1
kvarelin --summary evening${tab}has${tab}Протоколы в папке «$(winepath -w "$work")\\evening»: 3.${tab}has${tab}Пройдено до конца: 0 из 3.${tab}has${tab}Не пройдено до конца (в счёт народов не идут): 3; прервано: 3, оборвано: 0.
echo %ERRORLEVEL%${tab}is${tab}0
kvarelin --summary evening > typed.txt${tab}is${tab}
echo %ERRORLEVEL%${tab}is${tab}0
kvarelin --sumary evening${tab}has${tab}Может быть, имелось в виду --summary?
echo %ERRORLEVEL%${tab}is${tab}2
kvarelin --help${tab}has${tab}В cmd и PowerShell набирайте kvarelin без .exe: kvarelin.com дождётся ответа.
echo %ERRORLEVEL%${tab}is${tab}0
TESTS
python3 "$here/cmd_prompt.py" "$work" "$work/typed.tsv" || fail=1
cmp -s "$work/table.txt" "$work/typed.txt" || {
    echo "kvarelin --summary evening > typed.txt at the prompt: not the same table as through cmd /c" >&2
    fail=1
}

# The main window and the summary's: the prompt comes back while it is
# open, as for any windowed program; the program is still there to be ended. Wine leaves
# the program attached to the console, where Qt writes its warnings about
# calls Wine lacks; on Windows a program of the windows subsystem has no
# console, and Qt's messages go to the debugger.
# shellcheck source=tools/lib/xvfb.sh
. "$here/../lib/xvfb.sh"
if xvfb_start "$work/xvfb.log"; then
    cat >"$work/window.tsv" <<TESTS
kvarelin${tab}is${tab}${tab}window${tab}Кварелин
echo %ERRORLEVEL%${tab}is${tab}0
taskkill /f /im kvarelin.exe${tab}has${tab}kvarelin.exe
kvarelin --summary-window evening${tab}is${tab}${tab}window${tab}Сводка протоколов
echo %ERRORLEVEL%${tab}is${tab}0
taskkill /f /im kvarelin.exe${tab}has${tab}kvarelin.exe
TESTS
    DISPLAY=$XVFB_DISPLAY WINEQT_LOGGING_RULES='*=false' python3 "$here/cmd_prompt.py" "$work" "$work/window.tsv" \
        || fail=1
    wineserver -w
else
    fail=1
fi
[ $fail -eq 0 ] && echo "kvarelin at the prompt of cmd: answers in order, with the program's exit code"
exit $fail
