#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The manual pages, English and Russian: man reads them without a warning,
# and each describes every option that `kvarelin --help` lists.
#   manpages.sh <kvarelin> <man page>...
set -euo pipefail
exe=$1
shift
command -v man >/dev/null || { echo "man is missing: run tools/check.sh"; exit 1; }

help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$exe" --help)
options=$(grep -oE -- '--[a-z-]+|(^|[ ,])-[a-z]\b' <<<"$help" | tr -d ' ,' | sort -u)
[ -n "$options" ] || { echo "kvarelin --help lists no options:"; echo "$help"; exit 1; }

fail=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$page: $warnings"; fail=1; }
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
    for option in $options; do
        grep -qe "$option\b" <<<"$text" || { echo "$page does not describe $option"; fail=1; }
    done
done
exit $fail
