#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The package's control fields and files: its name, version, architecture
# and section; a dependency on the package of every Qt library the program
# links and of the X11 platform plugin; and exactly the files that
# `cmake --install` puts in place, under /usr, owned by root; and an
# executable hardened and stripped as Debian's are.
#   deb_contents.sh <output dir> <version> <list of installed files> <xcb plugin>
set -euo pipefail
out=$1 version=$2 expected=$3 xcb_plugin=$4
if [ ! -r /etc/debian_version ]; then
    echo "not a Debian system: no Debian package"
    exit 77
fi
deb=$(echo "$out"/kvarelin_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

field() { dpkg-deb --field "$deb" "$1"; }
expect() {
    if [ "$(field "$1")" != "$2" ]; then
        echo "$1: '$(field "$1")', expected '$2'"
        fail=1
    fi
}
expect Package kvarelin
expect Version "$version"
expect Architecture "$(dpkg --print-architecture)"
expect Maintainer "Kvarelin developers <kvarelin@elvenclub.example>"
expect Section education
expect Homepage https://github.com/kvarelin/kvarelin
[ "$(basename "$deb")" = "kvarelin_${version}_$(dpkg --print-architecture).deb" ] \
    || { echo "package file is named $(basename "$deb")"; fail=1; }

# Package names alone, without versions or alternatives.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sort -u)
needs() {
    grep -qx "$1" <<<"$depends" || { echo "Depends lacks $1 ($2): $(field Depends)"; fail=1; }
}
dpkg-deb -x "$deb" "$work/root"
for lib in $(readelf -d "$work/root/usr/bin/kvarelin" | sed -n 's/.*(NEEDED).*\[\(libQt6.*\)\]/\1/p'); do
    # Every reader reads to the end: one that stops early kills the writer
    # with SIGPIPE, which pipefail turns into a silent failure of the test.
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !found { print $NF; found = 1 }')
    [ -n "$path" ] || { echo "$lib is not on this system"; fail=1; continue; }
    needs "$(dpkg -S "$(realpath "$path")" | cut -d: -f1 | sed -n 1p)" "$lib"
done
needs "$(dpkg -S "$xcb_plugin" | cut -d: -f1 | sed -n 1p)" "the X11 platform plugin"

# Hardening: a position-independent executable, relocations read-only and
# resolved at start (relro, bindnow), the stack protector linked in; no
# symbols and no .comment left.
exe=$work/root/usr/bin/kvarelin
# Whole outputs, not pipes: grep -q would stop reading early and readelf,
# cut short, fail the pipeline.
header=$(readelf -hW "$exe") segments=$(readelf -lW "$exe") dynamic=$(readelf -dW "$exe")
symbols=$(readelf --dyn-syms -W "$exe")
grep -q 'Type: *DYN' <<<"$header" || { echo "the executable is not position-independent"; fail=1; }
grep -q GNU_RELRO <<<"$segments" || { echo "no relro segment"; fail=1; }
grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || { echo "not linked with -z now"; fail=1; }
grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || { echo "no PIE flag"; fail=1; }
grep -q '__stack_chk_fail' <<<"$symbols" || { echo "no stack protector"; fail=1; }
sections=$(readelf -SW "$exe")
for section in .comment .symtab .debug_info '.note '; do
    if grep -qF " $section" <<<"$sections"; then
        echo "the executable still has a $section section"
        fail=1
    fi
done

dpkg-deb --contents "$deb" >"$work/contents"
if ! diff -u <(sed 's|^|usr/|' "$expected") \
    <(awk '$1 !~ /^d/ { print $6 }' "$work/contents" | sed 's|^\./||' | LC_ALL=C sort) >"$work/diff"; then
    echo "package files differ from $expected:"
    cat "$work/diff"
    fail=1
fi
if awk '$2 != "root/root"' "$work/contents" | grep -q .; then
    echo "files not owned by root:"
    awk '$2 != "root/root"' "$work/contents"
    fail=1
fi
exit $fail
