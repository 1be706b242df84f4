#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the suite, or a part of it, again and again on a loaded machine and
# reports every failure with its test and row:
#
#   tools/stress.sh [-n RUNS] [-l LOADERS] [-o LOGDIR] [PART...]
#
# PART is one of
#   check                     tools/check.sh, the whole suite (the default)
#   windows [STEP...]         tools/windows/build.sh with these steps (none:
#                             all of them)
#   PRESET [CTEST_ARGS...]    one preset (default, asan, ...), built once,
#                             then `ctest --preset PRESET CTEST_ARGS` each
#                             run, e.g. `default -R tst_testrun -L desktop`
#
# RUNS (default 3) runs follow one another while LOADERS busy processes
# (default: as many as the machine has cores, nproc) keep every core busy.
# Each run's output is kept as LOGDIR/run-N.log (default: a new folder in
# the temporary one). The report names, for every failed run, each failed
# test (ctest's "***Failed" and the like) with the Qt Test rows that failed
# in it (FAIL!, with their message), and the suite's stage from
# tools/check.sh ("== asan build and tests"). The busy processes end with
# the script, however it ends; each also watches the script and ends by
# itself should the script be killed outright.
#
# The exit code is 0 when every run passed, 1 when any failed, 2 for a
# wrong command line.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

runs=3
loaders=$(nproc)
logs=
usage() {
    sed -n '5,17p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
while getopts 'n:l:o:h' option; do
    case $option in
    n) runs=$OPTARG ;;
    l) loaders=$OPTARG ;;
    o) logs=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[[ $runs =~ ^[1-9][0-9]*$ && $loaders =~ ^[0-9]+$ ]] || usage
[ $# -gt 0 ] || set -- check
part=("$@")
if [ -z "$logs" ]; then
    logs=$(mktemp -d "${TMPDIR:-/tmp}/kvarelin-stress.XXXXXX")
fi
mkdir -p "$logs"

case ${part[0]} in
check) command=(bash "$top/tools/check.sh") ;;
windows) command=(bash "$top/tools/windows/build.sh" "${part[@]:1}") ;;
*)
    preset=${part[0]}
    command=(ctest --preset "$preset" "${part[@]:1}")
    echo "== building the $preset preset once"
    (cd "$top" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset") \
        >"$logs/build.log" 2>&1 || {
        tail -30 "$logs/build.log" >&2
        echo "stress.sh: the $preset preset does not build (log: $logs/build.log)" >&2
        exit 1
    }
    ;;
esac

# The load: busy loops of the shell, no input or output, each ending when
# the script is gone.
busy=()
current=
stop_load() {
    local pid
    # A run still going (the script was interrupted) goes first, with every
    # process it started: it runs as a process group of its own.
    if [ -n "$current" ]; then
        kill -- "-$current" 2>/dev/null || true
        wait "$current" 2>/dev/null || true
    fi
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${busy[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    busy=()
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in $(seq "$loaders"); do
    bash -c 'while kill -0 "$1" 2>/dev/null; do for ((i = 0; i < 200000; i++)); do :; done; done' \
        busy "$$" </dev/null >/dev/null 2>&1 &
    busy+=($!)
done

# failures LOG: one line per failure in a run's output. A Qt Test FAIL!
# line belongs to the ctest test whose result line came last before it
# (ctest prints a failed test's output right after its result).
failures() {
    awk '
        /^== .* build and tests$/ { stage = $2 ": " }
        /^== running the tests under Wine$/ { stage = "windows: " }
        match($0, /Test +#[0-9]+: [^ ]+ \.*\**(Failed|Timeout|Exception|Not Run)/) {
            s = substr($0, RSTART, RLENGTH)
            sub(/Test +#[0-9]+: /, "", s)
            name = s
            sub(/ .*/, "", name)
            why = s
            sub(/^[^ ]+ \.*\**/, "", why)
            test = name
            print stage name " (" why ")"
            next
        }
        /^FAIL! +: / {
            line = $0
            sub(/^FAIL! +: /, "", line)
            print stage (test == "" ? "?" : test) ": " line
        }
    ' "$1"
}

failed=0
summary=$logs/failures.txt
: >"$summary"
echo "== ${runs} runs of: ${command[*]}"
echo "   with $loaders busy processes on $(nproc) cores; logs in $logs"
for run in $(seq "$runs"); do
    log=$logs/run-$run.log
    start=$(date +%s)
    status=0
    # In the background, so that an interruption is handled at once.
    (cd "$top" && exec setsid "${command[@]}") >"$log" 2>&1 </dev/null &
    current=$!
    wait "$current" || status=$?
    current=
    took=$(($(date +%s) - start))
    if [ $status -eq 0 ]; then
        printf 'run %d of %d: passed in %dm%02ds\n' "$run" "$runs" $((took / 60)) $((took % 60))
        continue
    fi
    failed=$((failed + 1))
    printf 'run %d of %d: FAILED (exit %d) after %dm%02ds, log %s\n' \
        "$run" "$runs" "$status" $((took / 60)) $((took % 60)) "$log"
    mapfile -t found < <(failures "$log")
    if [ ${#found[@]} -gt 0 ]; then
        printf '    %s\n' "${found[@]}"
        printf "run $run: %s\n" "${found[@]}" >>"$summary"
    else
        # Not a test: the build, the dependencies, a script.
        echo "    no failed test in the log; its end:"
        tail -15 "$log" | sed 's/^/    | /'
        echo "run $run: exit $status without a failed test" >>"$summary"
    fi
done

echo "== $((runs - failed)) of $runs runs passed"
if [ $failed -gt 0 ]; then
    echo "   failures (also in $summary):"
    sed 's/^run [0-9]*: //' "$summary" | sort | uniq -c | sort -rn | sed 's/^/   /'
    exit 1
fi
