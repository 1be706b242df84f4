#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# `cmake --install` into an empty prefix puts exactly the expected files in
# place: the executable, the desktop entry, the metainfo, the icon in each
# size, and the font's licence; nothing else (no tests, no tools, no library).
#   install_tree.sh <build dir> <config> <list of expected files>
set -euo pipefail
build=$1 config=$2 expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr

cmake --install "$build" ${config:+--config "$config"} --prefix "$prefix" >"$work/install.log" \
    || { cat "$work/install.log"; exit 1; }

fail=0
if ! diff -u "$expected" <(cd "$prefix" && find . -mindepth 1 ! -type d | sed 's|^\./||' | LC_ALL=C sort) \
    >"$work/diff"; then
    echo "installed files differ from $expected:"
    cat "$work/diff"
    fail=1
fi

[ -x "$prefix/bin/kvarelin" ] || { echo "bin/kvarelin is not executable"; fail=1; }

# Each icon is drawn at the size of the theme folder it lands in.
for icon in "$prefix"/share/icons/hicolor/*/apps/*.png; do
    [ -e "$icon" ] || continue
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" \
        | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "${w}x${h}" = "$folder" ] || { echo "$icon is ${w}x${h}"; fail=1; }
done

# The metainfo's launchable must be the desktop entry installed next to it.
appstreamcli validate-tree --no-net "$work" || fail=1
exit $fail
