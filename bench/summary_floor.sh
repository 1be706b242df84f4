#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# `kvarelin --summary` beside its floor (summary_floor: list the folder,
# open, read and close every log, nothing else), over folders of 10,000 and
# 100,000 logs that summary_bench makes in the current folder (on its disk)
# and removes again. Prints the load, hyperfine's table of the warm runs
# and the peak resident memory (GNU time, the median of three) of each.
#   bench/summary_floor.sh [BUILD]        BUILD: build-bench by default
# The benchmarks must be built: cmake --preset bench && cmake --build
# build-bench --target summary_bench summary_floor kvarelin
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-bench}" && pwd)
program="$build/app/kvarelin"
floor="$build/bench/summary_floor"
work=$(mktemp -d "$PWD/summary-floor-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

make_folder() { # COUNT NAME
    "$build/bench/summary_bench" "$1" --keep | sed -n 's/.*folder \(.*\)$/\1/p' | {
        read -r made
        mv "$made" "$2"
    }
}

peak() { # the median of three peaks, in KiB
    for _ in 1 2 3; do
        /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
    done | sort -n | sed -n 2p
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
make_folder 10000 logs10k
hyperfine -N -w 3 -r 20 --export-markdown warm.md \
    "$floor logs10k" \
    "$floor logs10k --stat" \
    "$program --summary logs10k" \
    "$program --summary logs10k --csv $work/out.csv --force" \
    "$program --summary logs10k --xlsx $work/out.xlsx --force" >/dev/null
cat warm.md
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"

make_folder 100000 logs100k
for logs in logs10k logs100k; do
    echo "$logs peak KiB: floor $(peak "$floor" $logs)," \
        "summary $(peak "$program" --summary $logs)," \
        "--csv $(peak "$program" --summary $logs --csv "$work/out.csv" --force)," \
        "--xlsx $(peak "$program" --summary $logs --xlsx "$work/out.xlsx" --force)"
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
