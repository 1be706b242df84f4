#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# End-to-end check with the real screen reader: Debian's Orca, in Russian,
# speaking through speech-dispatcher and espeak-ng into ALSA's null device,
# under Xvfb with openbox, the program driven by the keyboard only (xdotool,
# every key held as a person holds it). It answers question 1, ticks too many
# answers on question 2, cancels, confirms the abort, and listens to the
# results. It passes when Orca spoke the question texts, the error and abort
# texts and all seven totals, each with its people's name, as the test log
# has them.
#
#   tools/orca/run.sh [build dir]      (default: build, the release preset)
#
# Takes a few minutes; not part of the suite. See tools/orca/README.md.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
# shellcheck source=../lib/wait.sh
. "$top/tools/lib/wait.sh"

if [ "${1:-}" != "--inside" ]; then
    build=$(cd "${1:-$top/build}" && pwd)

    "$top/tools/deps.sh" orca

    cmake --build "$build" --target kvarelin >/dev/null

    work=$(mktemp -d /tmp/kvarelin-orca.XXXXXX)
    # Orca runs one instance per user: this run gets folders of its own.
    mkdir -p "$work"/{home,config,data,cache,runtime,run,locale}
    chmod 700 "$work/runtime"

    # Orca's own words in Russian, without touching the system's locales.
    localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" 2>/dev/null || true

    # shellcheck source=../lib/xvfb.sh
    . "$top/tools/lib/xvfb.sh"
    xvfb_start "$work/xvfb.log" || exit 1
    trap xvfb_stop EXIT

    status=0
    # A GNOME session's XDG_CURRENT_DESKTOP reaches the program (and with it
    # GNOME's platform theme): tools/orca/run.sh runs either way.
    desktop=()
    [ -z "${XDG_CURRENT_DESKTOP:-}" ] || desktop=(XDG_CURRENT_DESKTOP="$XDG_CURRENT_DESKTOP")
    env -i PATH="$PATH" HOME="$work/home" USER="${USER:-root}" DISPLAY="$XVFB_DISPLAY" "${desktop[@]}" \
        XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
        XDG_RUNTIME_DIR="$work/runtime" LOCPATH="$work/locale" LANG=ru_RU.UTF-8 LANGUAGE=ru \
        KVARELIN_ORCA_WORK="$work" KVARELIN_BIN="$build/app/kvarelin" \
        dbus-run-session -- "$0" --inside || status=$?
    echo "work folder (logs, screenshots): $work"
    exit $status
fi

# ---- inside the private session bus ----------------------------------------
work=$KVARELIN_ORCA_WORK
orcalog=$work/orca-debug.log
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    for p in "${pids[@]}"; do
        wait_gone "$p" 30 || kill -9 "$p" 2>/dev/null || true
    done
}
trap cleanup EXIT

# A key as a person presses it: down, held ~90 ms, up, then a pause. Qt's
# menu bar under Orca ignores keys that are down and up at once.
press() {
    xdotool keydown "$1"
    sleep 0.09
    xdotool keyup "$1"
    sleep "${2:-0.6}"
}

# Orca writes its log through a buffer, so what it said is sorted into the
# steps afterwards, by the time stamps of its SPEECH OUTPUT lines.
steps=()
starts=()
begin() { # begin NAME: what Orca says from now on belongs to this step
    steps+=("$1")
    starts+=("$(date +%H:%M:%S.%6N)")
}

# Orca's utterances from `from` up to `to` (time stamps), one a line. What
# say-all reads goes to speech-dispatcher line by line with its own progress
# callbacks, and Orca logs it as SAY ALL lines instead of SPEECH OUTPUT.
spoken_between() {
    sed -n -e "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)' \{0,1\}[[{].*$/\1\t\2/p" \
        -e "s/^\([0-9:.]*\) - DEFAULT SAY ALL: \[[^]]*\] '\(.*\)' ([0-9]*-[0-9]*, current: [0-9]*)$/\1\t\2/p" "$orcalog" \
        | awk -F '\t' -v from="$1" -v to="$2" '$1 >= from && (to == "" || $1 < to) { print $2 }'
}

wait_for_window() {
    local name=$1
    for _ in $(seq 150); do
        xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "no window named $name" >&2
    return 1
}

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

# Speech into ALSA's null device: every utterance is synthesised by
# espeak-ng, in Russian, and nothing needs a sound card.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
LogLevel 3
LogDir "$work/speechd"
DefaultVolume 100
DefaultLanguage "ru"
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
AudioOutputMethod "alsa"
AudioALSADevice "null"
SymbolsPreproc "char"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
Include "/etc/speech-dispatcher/clients/*.conf"
EOF
mkdir -p "$work/speechd"

: >"$orcalog"
orca --replace -u "$work/orca-prefs" --debug-file "$orcalog" >"$work/orca.out" 2>&1 &
orca=$!
pids+=($orca)
for _ in $(seq 300); do
    grep -q "SPEECH OUTPUT" "$orcalog" 2>/dev/null && break
    sleep 0.1
done
sleep 3

# The program, as a person starts it, in a folder of its own for the log.
# What Orca says from its start on belongs to the main window: Orca speaks
# as soon as the window is active, before xdotool may find it.
cd "$work/run"
fail=0
begin "main window"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$KVARELIN_BIN" >"$work/kvarelin.out" 2>&1 &
kvarelin=$!
pids+=($kvarelin)
wait_for_window "Кварелин"
sleep 3

# "О тесте" from the "Справка" menu; Orca's say-all (the keypad's +) reads
# the memo from the caret on; then Tab and Enter press OK.
begin "say all"
press alt
press Right
press Right
press Return
press Return 2
press KP_Add 12
press Tab
press Return 2

# "Начать тестирование": Alt opens the menu bar on "Выход", Right moves on.
begin "name dialog"
press alt
press Right
press Return 1.5
wait_for_window "Введите имя"
sleep 1.5

# The dialog opens on "Да"; the edit box is third in the tab order.
begin "question 1"
press Tab
press Tab
for key in g o s t; do
    press $key 0.3
done
press Return 4

# One answer, A: Tab past "Да" and "Нет" to A, Space ticks it, Enter confirms.
begin "question 2"
press Tab
press Tab
press space
press Return 4

# Five answers on a question that allows four: the error box.
begin "error box"
press Tab
press Tab
for _ in 1 2 3 4 5; do
    press space 0.4
    press Tab 0.4
done
press Return 3

begin "question 2 again"
press Return 3

# Escape cancels: the abort prompt; Enter answers "Да".
begin "abort prompt"
press Escape 3

begin "results dialog"
press Return 6
import -window root "$work/results.png" 2>/dev/null || true

# Flat review, as a tester moves through the dialog: the keypad's 8 reads
# the line under review, 7 goes a line up (the keypad without Num Lock).
begin "flat review"
press KP_Up 1.5
for _ in 1 2 3 4 5 6; do
    press KP_Home 1.5
done

begin "closing"
press Return 2
press alt
press Return 2

wait_gone "$kvarelin" 50 || true
sleep 2

# Orca writes out the rest of its log when it ends.
kill "$orca" 2>/dev/null || true
wait_gone "$orca" 50 || true

declare -A heard
for ((i = 0; i < ${#steps[@]}; i++)); do
    heard[${steps[i]}]=$(spoken_between "${starts[i]}" "${starts[i + 1]:-}")
    printf '\n== %s ==\n%s\n' "${steps[i]}" "${heard[${steps[i]}]}"
done
expect() { # expect STEP TEXT
    if ! grep -qF -- "$2" <<<"${heard[$1]}"; then
        echo "MISSING in $1: $2"
        fail=1
    fi
}

# What must have been heard, from the bank's own texts and the test log.
shopt -s nullglob
logs=("$work"/run/*.log)
log=${logs[0]:-}
expect "main window" "Тест эльфийской принадлежности"
expect "say all" "правильных и неправильных ответов здесь нет."
expect "say all" "может вам это выяснить."
expect "question 1" "Ваш любимый цвет"
expect "question 1" "10 ответов, можно выбрать не больше трех"
expect "question 2" "Ваше любимое время суток"
expect "question 2" "7 ответов, можно выбрать не больше четырех"
expect "error box" "Вы выбрали слишком много ответов"
expect "error box" "Можно выбрать не больше четырех ответов"
expect "error box" "Все отметки сняты"
expect "abort prompt" "Прервать тестирование?"
if [ -z "$log" ]; then
    echo "no test log written"
    fail=1
else
    while IFS= read -r line; do
        people=${line%%:*}
        total=${line#*: }
        expect "results dialog" "$people: $total балл"
        expect "flat review" "$people: $total балл"
    done < <(iconv -f CP1251 -t UTF-8 "$log" | tr -d '\r' \
        | sed -n '/^Результаты тестирования:/,/^Чем больше/p' | sed '1d;$d')
fi

if [ $fail -eq 0 ]; then
    echo
    echo "PASS: Orca spoke the questions, the error and abort texts and all seven totals."
fi
exit $fail
