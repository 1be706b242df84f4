#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop entry: valid for desktop-file-validate, and naming the program's
# id as its icon and the installed executable as its command.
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

value() { sed -n "s/^$1=//p" "$file"; }
fail=0
check() {
    if [ "$(value "$1")" != "$2" ]; then
        echo "$1=$(value "$1"), expected $1=$2"
        fail=1
    fi
}
[ "$(basename "$file")" = "$id.desktop" ] || { echo "file name $(basename "$file") is not $id.desktop"; fail=1; }
check Icon "$id"
check Exec "$exe"
# The window manager tells the program's windows by their class, the
# executable's name.
check StartupWMClass "$exe"
exit $fail
