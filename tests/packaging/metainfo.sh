#!/usr/bin/env bash
# The AppStream metainfo: valid offline with not even an informational remark,
# about the program's id and desktop entry, and with a release entry for the
# version being built.
#   metainfo.sh <file.metainfo.xml> <id> <version>
set -euo pipefail
file=$1 id=$2 version=$3

appstreamcli validate --no-net --strict --explain "$file"

fail=0
first() { grep -o -m1 "$1" "$file" || true; }
[ "$(basename "$file")" = "$id.metainfo.xml" ] || { echo "file name $(basename "$file") is not $id.metainfo.xml"; fail=1; }
[ "$(first '<id>[^<]*</id>')" = "<id>$id</id>" ] || { echo "component id is not $id"; fail=1; }
[ "$(first '<launchable type="desktop-id">[^<]*<')" = "<launchable type=\"desktop-id\">$id.desktop<" ] \
    || { echo "the launchable is not $id.desktop"; fail=1; }
# Releases are listed newest first.
newest=$(first '<release [^>]*version="[^"]*"' | sed 's/.*version="\([^"]*\)".*/\1/')
[ "$newest" = "$version" ] || { echo "newest release is '$newest', the program is $version"; fail=1; }
exit $fail
