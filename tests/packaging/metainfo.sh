#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The AppStream metainfo: valid offline with not even an informational remark,
# about the program's id and desktop entry, with its licences, its developer
# and the project's addresses on its code host, screenshots that are the
# files in docs/screenshots, and a release entry with notes for the version
# being built.
#   metainfo.sh <file.metainfo.xml> <id> <version> <source dir>
set -euo pipefail
file=$1 id=$2 version=$3 src=$4
host=https://github.com/kvarelin/kvarelin
raw=https://raw.githubusercontent.com/kvarelin/kvarelin/main/

appstreamcli validate --no-net --strict --explain "$file"

fail=0
first() { grep -o -m1 "$1" "$file" || true; }
need() {
    [ -n "$(first "$1")" ] || { echo "the metainfo lacks $1"; fail=1; }
}
[ "$(basename "$file")" = "$id.metainfo.xml" ] || { echo "file name $(basename "$file") is not $id.metainfo.xml"; fail=1; }
[ "$(first '<id>[^<]*</id>')" = "<id>$id</id>" ] || { echo "component id is not $id"; fail=1; }
[ "$(first '<launchable type="desktop-id">[^<]*<')" = "<launchable type=\"desktop-id\">$id.desktop<" ] \
    || { echo "the launchable is not $id.desktop"; fail=1; }
need '<project_license>GPL-3.0-or-later</project_license>'
need '<metadata_license>CC0-1.0</metadata_license>'
need '<developer_name>[^<][^<]*</developer_name>'
need "<url type=\"homepage\">$host</url>"
need "<url type=\"bugtracker\">$host/issues</url>"
need "<url type=\"vcs-browser\">$host</url>"
need '<lang percentage="100">ru</lang>'

# The id io.github.kvarelin.kvarelin promises github.com/kvarelin/kvarelin;
# every address points there, and every screenshot is a committed file.
while read -r url; do
    case $url in
    "$host" | "$host"/*) ;;
    "$raw"docs/screenshots/*)
        [ -f "$src/${url#"$raw"}" ] || { echo "$url: no ${url#"$raw"} in the sources"; fail=1; } ;;
    *) echo "$url is not on $host"; fail=1 ;;
    esac
done < <(grep -o 'https\?://[^<"]*' "$file")
# The Windows screenshots (windows-*.png) show the Windows build: they are
# for the README, not for a Linux software centre.
[ "$(grep -c '<image>' "$file")" -eq "$(find "$src/docs/screenshots" -name '*.png' ! -name 'windows-*' | wc -l)" ] \
    || { echo "not every Linux screenshot in docs/screenshots is a screenshot of the metainfo"; fail=1; }

# Releases are listed newest first, the newest with its notes.
newest=$(first '<release [^>]*version="[^"]*"' | sed 's/.*version="\([^"]*\)".*/\1/')
[ "$newest" = "$version" ] || { echo "newest release is '$newest', the program is $version"; fail=1; }
sed -n "/<release [^>]*version=\"$version\"/,/<\/release>/p" "$file" | grep -q '<description>' \
    || { echo "release $version has no notes"; fail=1; }
exit $fail
