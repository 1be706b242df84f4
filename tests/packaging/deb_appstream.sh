#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The package as a software centre's catalog sees it: appstreamcli compose
# over the unpacked package finds the component with its icon, reports no
# hint at all, and keeps the program's one language, Russian, at 100 %.
#   deb_appstream.sh <output dir> <id>
set -euo pipefail
out=$1 id=$2
if [ ! -r /etc/debian_version ]; then
    echo "not a Debian system: no Debian package"
    exit 77
fi
[ -x /usr/libexec/appstreamcli-compose ] || { echo "appstream-compose is missing: run tools/check.sh"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$(echo "$out"/kvarelin_*.deb)" "$work/root"
appstreamcli compose --no-net --print-report=full --origin=kvarelin \
    --result-root="$work/result" --hints-dir="$work/hints" "$work/root"

fail=0
# The hints file lists every known tag first; the unit's own come last.
hints=$(sed -n '/^- Unit: /,$p' "$work/hints/kvarelin.hints.yaml")
grep -qx '  Hints: \[\]' <<<"$hints" || { echo "compose hints:"; echo "$hints"; fail=1; }
catalog=$(zcat "$work"/result/usr/share/swcatalog/xml/kvarelin.xml.gz)
grep -q "<id>$id</id>" <<<"$catalog" || { echo "the catalog lacks $id"; fail=1; }
grep -q '<lang percentage="100">ru</lang>' <<<"$catalog" || { echo "the catalog's languages:"; grep -A3 '<languages>' <<<"$catalog"; fail=1; }
grep -q '<icon type="cached"' <<<"$catalog" || { echo "the catalog has no icon for $id"; fail=1; }
exit $fail
