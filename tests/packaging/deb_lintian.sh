#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# lintian on the package, as a reviewer runs it: no error, no warning, and
# not even an informational or pedantic remark unless it is listed below
# with the reason it stays.
#   deb_lintian.sh <output dir>
set -euo pipefail
out=$1
if [ ! -r /etc/debian_version ]; then
    echo "not a Debian system: no Debian package"
    exit 77
fi
command -v lintian >/dev/null || { echo "lintian is missing: run tools/check.sh"; exit 1; }
deb=$(echo "$out"/kvarelin_*.deb)

# Remarks that stay, one tag a line: "tag  reason". None at present.
accepted=''

# --fail-on none: the exit code then tells only whether lintian could read
# the package; the tags are judged here. --display-info (-I) shows the
# informational remarks (--info would only explain the tags shown); the
# package's own overrides (packaging/kvarelin.lintian-overrides) hide
# theirs, each with its reason.
set +e
report=$(lintian --fail-on none --display-info --pedantic --display-experimental --tag-display-limit 0 "$deb" 2>&1)
code=$?
set -e
echo "$report"
[ $code -eq 0 ] || { echo "lintian ended with exit code $code"; exit 1; }
tags=$(grep -E '^[EWIPX]: ' <<<"$report" || true)
fail=0
while IFS= read -r line; do
    [ -n "$line" ] || continue
    severity=${line%%:*}
    tag=$(awk '{ print $3 }' <<<"$line")
    if [ "$severity" = E ] || [ "$severity" = W ] || ! grep -qw -- "^$tag" <<<"$accepted"; then
        echo "not accepted: $line"
        fail=1
    fi
done <<<"$tags"
exit $fail
