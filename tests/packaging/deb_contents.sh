#!/usr/bin/env bash
# The package's control fields and files: its name, version and
# architecture; a dependency on the package of every Qt library the program
# links and of the X11 platform plugin; and exactly the files that
# `cmake --install` puts in place, under /usr, owned by root.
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
[ "$(basename "$deb")" = "kvarelin_${version}_$(dpkg --print-architecture).deb" ] \
    || { echo "package file is named $(basename "$deb")"; fail=1; }

# Package names alone, without versions or alternatives.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sort -u)
needs() {
    grep -qx "$1" <<<"$depends" || { echo "Depends lacks $1 ($2): $(field Depends)"; fail=1; }
}
dpkg-deb -x "$deb" "$work/root"
for lib in $(readelf -d "$work/root/usr/bin/kvarelin" | sed -n 's/.*(NEEDED).*\[\(libQt6.*\)\]/\1/p'); do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
    [ -n "$path" ] || { echo "$lib is not on this system"; fail=1; continue; }
    needs "$(dpkg -S "$(realpath "$path")" | cut -d: -f1 | head -1)" "$lib"
done
needs "$(dpkg -S "$xcb_plugin" | cut -d: -f1 | head -1)" "the X11 platform plugin"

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
