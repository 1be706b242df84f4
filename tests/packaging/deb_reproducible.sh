#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package is the same, byte for byte, however and wherever the
# commit is checked out: two checkouts of the source tree at two paths of
# different length, their files given two different times, each built with
# the package preset and packed by CPack one after the other, as docs/packaging.md
# does it, with no SOURCE_DATE_EPOCH in the environment. Each checkout has
# the commit's history (for the commit's date) and the working tree's files
# (so that a change not yet committed is what is tried).
#   deb_reproducible.sh <source dir> <work dir>
set -euo pipefail
src=$1 work=$2
if [ ! -r /etc/debian_version ]; then
    echo "not a Debian system: no Debian package"
    exit 77
fi
if ! commit=$(git -C "$src" rev-parse -q --verify HEAD 2>/dev/null); then
    echo "$src is not a git checkout: no commit to date the package by"
    exit 77
fi
unset SOURCE_DATE_EPOCH CXXFLAGS CPPFLAGS LDFLAGS ASAN_OPTIONS UBSAN_OPTIONS

rm -rf "$work"
mkdir -p "$work"
log=$work/log
checkout() {
    local dir=$1
    git clone -q --shared --no-checkout "$src" "$dir"
    git -C "$dir" update-ref HEAD "$commit"
    # The working tree's files (tracked, or new and not ignored), each given
    # the time of this copy.
    (cd "$src" && git ls-files -z --cached --others --exclude-standard | tar --null -T - --ignore-failed-read -cf - 2>/dev/null) \
        | tar -C "$dir" --touch -xf -
}
build() {
    local dir=$1
    (
        cd "$dir"
        cmake --preset package >"$log" 2>&1 &&
            cmake --build --preset package --parallel 4 >"$log" 2>&1 &&
            cpack --preset package >"$log" 2>&1
    ) || { cat "$log"; exit 1; }
}
one=$work/one
two=$work/a/second/and/longer/path/two
checkout "$one"
build "$one"
sleep 1 # the second checkout's files and build are at least a second younger
checkout "$two"
build "$two"

debs=("$one"/build-package/package/kvarelin_*.deb "$two"/build-package/package/kvarelin_*.deb)
[ ${#debs[@]} -eq 2 ] && [ -f "${debs[0]}" ] && [ -f "${debs[1]}" ] \
    || { echo "expected one kvarelin_*.deb from each build"; exit 1; }
if cmp "${debs[0]}" "${debs[1]}"; then
    echo "the same package from $one and $two: $(sha256sum <"${debs[0]}" | cut -d' ' -f1)"
    exit 0
fi
# Where they differ: the members of the archive, then the files inside.
mkdir -p "$work/unpacked"
dpkg-deb -R "${debs[0]}" "$work/unpacked/one"
dpkg-deb -R "${debs[1]}" "$work/unpacked/two"
echo "the two builds' members:"
ar tv "${debs[0]}"
ar tv "${debs[1]}"
diff -r "$work/unpacked/one" "$work/unpacked/two" || true
command -v diffoscope >/dev/null && diffoscope "${debs[0]}" "${debs[1]}" | head -100
exit 1
