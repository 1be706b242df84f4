#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The package's control fields and files: its name, version, architecture
# and section; a dependency on the package of every Qt library the program
# links and of the X11 platform plugin, each package named once; and exactly the files that
# `cmake --install` puts in place, under /usr, owned by root; and an
# executable hardened and stripped as Debian's are. Where the package holds
# the Wayland decoration plugin, which uses Qt Wayland's private API, it
# depends on Qt Wayland's library of the very release the plugin was built
# against, <wayland client version>, and of no later one.
#   deb_contents.sh <output dir> <version> <list of installed files> <xcb plugin> [<wayland client version>]
set -euo pipefail
out=$1 version=$2 expected=$3 xcb_plugin=$4 wayland_client=${5-}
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
# Each package named once, but for the one range of Qt Wayland's library.
repeated=$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g' | sort | uniq -d | grep -vx libqt6waylandclient6 || true)
[ -z "$repeated" ] || { echo "Depends names $repeated more than once: $(field Depends)"; fail=1; }
lower_bounds=$(field Depends | tr ',' '\n' | grep -c 'libqt6waylandclient6 (>=' || true)
[ "$lower_bounds" -le 1 ] || { echo "Depends gives libqt6waylandclient6 $lower_bounds lower bounds: $(field Depends)"; fail=1; }
needs() {
    grep -qx "$1" <<<"$depends" || { echo "Depends lacks $1 ($2): $(field Depends)"; fail=1; }
}
dpkg-deb -x "$deb" "$work/root"
# Each reader takes its input to the end: one that stops at the first match
# (awk's exit, head -1) can leave the writer to a SIGPIPE, and pipefail then
# ends the script without a word.
owner() { dpkg -S "$1" | awk -F: 'NR == 1 { print $1 }'; }
for lib in $(readelf -d "$work/root/usr/bin/kvarelin" | sed -n 's/.*(NEEDED).*\[\(libQt6.*\)\]/\1/p'); do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !found { print $NF; found = 1 }')
    [ -n "$path" ] || { echo "$lib is not on this system"; fail=1; continue; }
    needs "$(owner "$(realpath "$path")")" "$lib"
done
needs "$(owner "$xcb_plugin")" "the X11 platform plugin"
plugin=$(find "$work/root/usr/lib" -path '*/kvarelin/plugins/wayland-decoration-client/*.so' 2>/dev/null || true)
if [ -n "$wayland_client" ]; then
    [ -n "$plugin" ] || { echo "the package lacks the Wayland decoration plugin"; fail=1; }
    # The release the plugin was built for: each Debian version of it is
    # accepted by the dependencies, the next release's first version is not.
    release=${wayland_client%%-*}
    next=$(awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }' <<<"$release")
    ranges=$(field Depends | tr ',' '\n' | sed -n 's/^ *libqt6waylandclient6 (\(.*\))$/\1/p')
    admits() {
        local candidate=$1 range op bound
        while IFS= read -r range; do
            op=${range%% *} bound=${range#* }
            case $op in
            '>=') dpkg --compare-versions "$candidate" ge "$bound" || return 1 ;;
            '<<') dpkg --compare-versions "$candidate" lt "$bound" || return 1 ;;
            *) return 1 ;;
            esac
        done <<<"$ranges"
    }
    [ -n "$ranges" ] || { echo "Depends does not name libqt6waylandclient6: $(field Depends)"; fail=1; }
    for candidate in "$release-1" "$release-1+b1" "$release+dfsg-3"; do
        admits "$candidate" || { echo "Depends refuses libqt6waylandclient6 $candidate: $ranges"; fail=1; }
    done
    for candidate in "$next-1" "$next~rc1-1" "6.4.1-1" "6.5.0-1"; do
        ! admits "$candidate" || { echo "Depends admits libqt6waylandclient6 $candidate: $ranges"; fail=1; }
    done
elif [ -n "$plugin" ]; then
    echo "the package holds a Wayland decoration plugin the build did not make: $plugin"
    fail=1
fi

# Hardening: a position-independent executable, relocations read-only and
# resolved at start (relro, bindnow), the stack protector linked in; no
# symbols and no .comment left, in the Wayland plugin neither.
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
for binary in "$exe" $plugin; do
    sections=$(readelf -SW "$binary")
    for section in .comment .symtab .debug_info '.note '; do
        if grep -qF " $section" <<<"$sections"; then
            echo "${binary#"$work/root"} still has a $section section"
            fail=1
        fi
    done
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
