#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop entry: valid for desktop-file-validate, and naming the program's
# id as its icon and the installed executable as its command; its one
# action opens the summary's window («Сводка протоколов»).
#   desktop_entry.sh <file.desktop> <id> <executable name>
set -euo pipefail
file=$1 id=$2 exe=$3

# Education and Game are both main categories on purpose: the program belongs
# in both menus. Every other remark of the validator is a failure.
accepted='contains more than one main category'
report=$(desktop-file-validate "$file" 2>&1) || { echo "$report"; exit 1; }
remarks=$(grep -v -- "$accepted" <<<"$report" || true)
if [ -n "$remarks" ]; then
    echo "$remarks"
    exit 1
fi

# value KEY [GROUP]: the key's value in the group ("Desktop Entry" unless told).
value() {
    awk -v key="$1" -v group="[${2:-Desktop Entry}]" '
        /^\[/ { inside = ($0 == group) }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$file"
}
fail=0
check() {
    if [ "$(value "$1" "${3:-}")" != "$2" ]; then
        echo "${3:+[$3] }$1=$(value "$1" "${3:-}"), expected $1=$2"
        fail=1
    fi
}
[ "$(basename "$file")" = "$id.desktop" ] || { echo "file name $(basename "$file") is not $id.desktop"; fail=1; }
check Icon "$id"
check Exec "$exe"
# The window manager tells the program's windows by their class, the
# executable's name.
check StartupWMClass "$exe"
check Actions "summary;"
check Name "Summary of the logs" "Desktop Action summary"
check "Name[ru]" "Сводка протоколов" "Desktop Action summary"
check Exec "$exe --summary-window" "Desktop Action summary"
exit $fail
