#!/usr/bin/env bash
# Builds the Debian package with CPack, from the install rules, into a
# folder of its own: the fixture of the package tests.
#   deb_build.sh <build dir> <output dir>
set -euo pipefail
build=$1 out=$2
if [ ! -r /etc/debian_version ]; then
    echo "not a Debian system: no Debian package"
    exit 77
fi
for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/deps.sh"; exit 1; }
done

rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out"
debs=("$out"/kvarelin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one kvarelin_*.deb in $out"; exit 1; }
