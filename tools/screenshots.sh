#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Screenshots of every window.
#
#   tools/screenshots.sh
#       renews docs/screenshots from the current build, offscreen, through
#       the program's own code paths.
#   tools/screenshots.sh mutter [DIR]
#       the real program on X11 under GNOME's window manager, mutter
#       (tests/scripts/on_desktop.sh mutter-x11), started as a GNOME session
#       starts it (XDG_CURRENT_DESKTOP=GNOME, so Qt takes the GTK platform
#       theme), light, with GNOME's dark theme (GTK_THEME=Adwaita:dark)
#       and with qt6ct's "darker" scheme (QT_QPA_PLATFORMTHEME=qt6ct).
#       Driven by the keyboard through xdotool like a person, it shows every
#       window; each shot is the whole screen, so the frame and the place of
#       a window can be seen:
#       DIR/light/*.png, DIR/dark/*.png and DIR/qt6ct-dark/*.png (DIR:
#       build/screenshots-mutter).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != mutter ] && [ "${1:-}" != --drive ]; then
    cmake --build "$top/build" --target kvarelin_screenshots
    QT_QPA_PLATFORM=offscreen "$top/build/tools/screenshots/kvarelin_screenshots" "$top/docs/screenshots"
    exit 0
fi

if [ "$1" = mutter ]; then
    dir=${2:-$top/build/screenshots-mutter}
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    # mutter, Xvfb, xdotool and the GTK theme come with the test tools;
    # ImageMagick's import takes the pictures.
    "$top/tools/deps.sh" check imagemagick qt6ct
    cmake --build "$top/build" --target kvarelin >/dev/null
    for look in light dark qt6ct-dark; do
        rm -rf "${dir:?}/$look"
        mkdir -p "$dir/$look"
        bash "$top/tests/scripts/on_desktop.sh" mutter-x11 "$0" --drive "$look" "$dir/$look"
    done
    echo "screenshots: $dir/light, $dir/dark, $dir/qt6ct-dark"
    exit 0
fi

# ---- --drive LOOK DIR: on the mutter screen (DISPLAY is set) --------------
look=$2 shots=$3
export XDG_CURRENT_DESKTOP=GNOME
work=$(mktemp -d)
case $look in
dark) export GTK_THEME=Adwaita:dark ;;
qt6ct-dark)
    # A GNOME user who set Qt's look with qt6ct: its "darker" scheme.
    export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$work/config
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' \
        /usr/share/qt6ct/colors/darker.conf >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
    ;;
esac
kvarelin=
finish() {
    [ -z "$kvarelin" ] || kill "$kvarelin" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# Keys as a person presses them, at the pace this script always had.
# shellcheck source=tools/lib/keys.sh
. "$top/tools/lib/keys.sh"
# shellcheck source=tools/lib/wait.sh
. "$top/tools/lib/wait.sh"
KEYS_PAUSE=0.15

# Waits for the window named NAME to be shown, then SECONDS (1) for it to
# be drawn.
await() {
    local _
    for _ in $(seq 100); do
        if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
            sleep "${2:-1}"
            return 0
        fi
        sleep 0.1
    done
    echo "screenshots.sh: no window «$1» ($look)" >&2
    import -window root "$shots/stuck.png" 2>/dev/null || true
    exit 1
}

shot() {
    import -window root "$shots/$1.png"
    echo "$shots/$1.png"
}

cd "$work"
"$top/build/app/kvarelin" >"$work/kvarelin.out" 2>&1 &
kvarelin=$!
await Кварелин
# The pointer out of the way, so that no control shows it hovering.
xdotool mousemove 1399 999
sleep 0.5
shot main-window
# Alt: the menu bar shows the keyboard's place on «Выход».
keys alt
sleep 0.5
shot menu-bar
# The help menu, third in the menu bar.
keys Right Right Return
sleep 0.5
shot help-menu
keys Return
await "О тесте"
shot about-test
keys alt+F4
keys alt Right Right Return Down Return
await "О программе"
shot about-program
keys alt+F4
keys alt Right Right Return Down Down Return
await "Об авторах"
shot about-authors
keys alt+F4
# «Начать тестирование», second in the menu bar; the name in the box, third
# in the dialog's tab order.
sleep 0.5
keys alt Right Return
await "Введите имя"
keys Tab Tab g o s t
sleep 0.3
shot name-dialog
keys Return
await "Вопрос N1"
# A to D ticked where three are allowed: the too-many box.
keys Tab Tab space Tab space Tab space Tab space
sleep 0.3
shot question-1
keys Return
await Ошибка
shot too-many-answers
keys Return
# Questions 1 to 47 answered A (after «Да» and «Нет» in the tab order), so
# that the results have totals of several digits and signs.
for n in $(seq 1 47); do
    await "Вопрос N$n" 0.2
    keys Tab Tab space Return
done
await "Вопрос N48"
shot question-48
keys Escape
await Преравть
shot abort-prompt
keys Return
await Результаты
shot results
keys Return
sleep 1
# «Выход».
keys alt Return
if ! wait_gone "$kvarelin" 50; then
    echo "screenshots.sh: the program did not end after «Выход» ($look)" >&2
    exit 1
fi
kvarelin=
