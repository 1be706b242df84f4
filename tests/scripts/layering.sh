#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The layers of src/ hold: the platform layer includes only itself, the log
# only itself and the platform layer, the run (src/testing) and the summary
# (src/summary) never each other, the summary's window (src/summarywindow)
# builds on the summary, the log and the platform layer but never on the
# run or the main window, and nothing below it includes it; and what differs between the systems
# lives in app/, src/log/ and src/platform/ alone, in files named for their
# system (foo_win.cpp, foo_posix.cpp, foo_other.cpp), so no other folder of
# src/ holds a conditional on the system or such a file. The rules are first
# tried on a small tree with one fault of each kind, which they must find.
#   layering.sh <source folder>
set -euo pipefail
root=$1

# The conditionals that ask which system the code is built for.
system_test='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b.*(\b_WIN32\b|\bWIN32\b|\bWIN64\b|Q_OS_|__linux__|__APPLE__|__unix__|__FreeBSD__|__MINGW32__|_MSC_VER|_POSIX_)'
system_file='_(win|posix|other|unix|linux|mac|macos|darwin)\.(cpp|h|mm)$'

# Prints one line per breach of the rules in the tree at $1; fails if any.
check() {
    local tree=$1 found=0 line
    # "<folder> <folder it may not include from>", one pair a line.
    while read -r from to; do
        [[ -d $tree/src/$from ]] || continue
        while IFS= read -r line; do
            echo "src/$from includes src/$to: $line"
            found=1
        done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$to/" "$tree/src/$from" \
            | sed "s|^$tree/||" || true)
    done <<'EOF'
platform log
platform testing
platform summary
platform mainwindow
platform info
log testing
log summary
log mainwindow
log info
testing summary
summary testing
summary mainwindow
summary summarywindow
platform summarywindow
log summarywindow
testing summarywindow
summarywindow testing
summarywindow mainwindow
summarywindow info
EOF
    while IFS= read -r line; do
        echo "a conditional on the system outside app/, src/log/, src/platform/: $line"
        found=1
    done < <(grep -rnE "$system_test" "$tree/src" --include='*.cpp' --include='*.h' \
        | sed "s|^$tree/||" | grep -vE '^src/(log|platform)/' || true)
    while IFS= read -r line; do
        echo "a file for one system outside app/, src/log/, src/platform/: $line"
        found=1
    done < <(cd "$tree" && find src -type f | grep -E "$system_file" | grep -vE '^src/(log|platform)/' || true)
    return $found
}

# The rules find each kind of fault.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/src/"{platform,log,testing,summary,summarywindow}
printf '#include "summary/report.h"\n' >"$scratch/src/testing/a.cpp"
printf '#include "mainwindow/mainform.h"\n' >"$scratch/src/summarywindow/g.cpp"
printf '#include "testing/testdata.h"\n' >"$scratch/src/summary/b.cpp"
printf '#include "log/testlog.h"\n' >"$scratch/src/platform/c.cpp"
printf '  #  ifdef Q_OS_WIN\n#endif\n' >"$scratch/src/summary/d.cpp"
printf '#if defined(__linux__)\n#endif\n' >"$scratch/src/testing/e.h"
printf '// nothing\n' >"$scratch/src/testing/f_win.cpp"
if check "$scratch" >"$scratch/found"; then
    echo "the rules found nothing in a tree with seven faults"
    exit 1
fi
if [[ $(wc -l <"$scratch/found") -ne 7 ]]; then
    echo "the rules found other than the seven faults:"
    cat "$scratch/found"
    exit 1
fi

check "$root"
