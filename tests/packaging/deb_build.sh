#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package as docs/packaging.md does (`cmake --preset package`,
# then CPack), into folders of its own: the fixture of the package tests.
# The package build lives in the test's build folder, so that later runs
# only rebuild what changed. It also checks what the package is compiled
# with: dpkg-buildflags' hardening, and no warnings as errors.
#   deb_build.sh <source dir> <package build dir> <output dir>
set -euo pipefail
src=$1 build=$2 out=$3
if [ ! -r /etc/debian_version ]; then
    echo "not a Debian system: no Debian package"
    exit 77
fi
for tool in dpkg-deb dpkg-shlibdeps dpkg-buildflags gzip; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/check.sh"; exit 1; }
done

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The environment of the suite's own build must not leak into the package.
unset CXXFLAGS CPPFLAGS LDFLAGS ASAN_OPTIONS UBSAN_OPTIONS
cmake -S "$src" --preset package -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$log" 2>&1 \
    || { cat "$log"; exit 1; }
cmake --build "$build" --parallel 8 >"$log" 2>&1 || { cat "$log"; exit 1; }

# Every compilation of the program: Debian's flags, none of the suite's.
python3 - "$build/compile_commands.json" <<'PY'
import json, shlex, sys
bad = 0
commands = [c for c in json.load(open(sys.argv[1])) if c["file"].endswith(".cpp")]
if not commands:
    print("no compilations in", sys.argv[1]); sys.exit(1)
for c in commands:
    args = shlex.split(c["command"])
    missing = [f for f in ("-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-O2", "-g") if f not in args]
    werror = [a for a in args if a == "-Werror" or a == "/WX"]
    if missing or werror:
        print(c["file"], "lacks", missing, "has", werror); bad = 1
sys.exit(bad)
PY

rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$log" 2>&1 || { cat "$log"; exit 1; }
debs=("$out"/kvarelin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one kvarelin_*.deb in $out"; exit 1; }
echo "built ${debs[0]}"
