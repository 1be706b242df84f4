#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Quick start's install scripts: tools/run.sh asks for strictly fewer
# packages than tools/check.sh (every one of them also in the test list),
# every name is one Debian knows, the clang runtime unversioned; and
# tools/deps.sh installs as root directly, otherwise through sudo, and says
# what to do when there is neither. apt-get, sudo and id are stand-ins
# here that only record how they were called.
#   quickstart_deps.sh <source dir>
set -euo pipefail
src=$1
if [ ! -r /etc/debian_version ]; then
    echo "not a Debian system: the install scripts are for Debian"
    exit 77
fi
deps=$src/tools/deps.sh
fail=0

grep -qx '"$top/tools/deps.sh" run' "$src/tools/run.sh" || { echo "tools/run.sh does not install the run group"; fail=1; }
grep -qx 'tools/deps.sh check' "$src/tools/check.sh" || { echo "tools/check.sh does not install the check group"; fail=1; }
grep -qx '    "$root/tools/deps.sh" windows' "$src/tools/windows/build.sh" \
    || { echo "tools/windows/build.sh does not install the windows group"; fail=1; }

mapfile -t run < <(bash "$deps" --list run)
mapfile -t check < <(bash "$deps" --list check)
echo "run: ${#run[@]} packages, check: ${#check[@]} packages"
[ ${#run[@]} -gt 0 ] && [ ${#run[@]} -lt ${#check[@]} ] || { echo "run must list fewer packages than check"; fail=1; }
for p in "${run[@]}"; do
    printf '%s\n' "${check[@]}" | grep -qx -- "$p" || { echo "$p is in run but not in check"; fail=1; }
done
all=$(for group in run package check artwork windows; do bash "$deps" --list "$group"; done | sort -u)
# One question to apt-cache for all of them: the names it knows.
known=$(apt-cache show --no-all-versions $all 2>/dev/null | sed -n 's/^Package: //p' | sort -u)
for p in $all; do
    grep -qx -- "$p" <<<"$known" || { echo "Debian has no package $p"; fail=1; }
    [[ $p != libclang-rt-[0-9]* ]] || { echo "$p pins a clang version"; fail=1; }
done
bash "$deps" --list artwork | grep -qx python3-pil || { echo "the artwork group lacks Pillow"; fail=1; }

# Stand-ins: nothing is installed, and every call is recorded.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in grep awk env; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
stub() { printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$work/bin/$1"; chmod +x "$work/bin/$1"; }
stub dpkg-query 'exit 1'
stub apt-get 'echo "apt-get $*" >>"$CALLS"'
stub id 'echo "$FAKE_UID"'
as() {
    local uid=$1
    : >"$work/calls"
    env -i PATH="$work/bin" CALLS="$work/calls" FAKE_UID="$uid" "$(command -v bash)" "$deps" run \
        >"$work/out" 2>&1
}

as 0 || { echo "as root:"; cat "$work/out"; fail=1; }
grep -qx 'apt-get -o DPkg::Lock::Timeout=900 update -q' "$work/calls" \
    && grep -q '^apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends g++ ' "$work/calls" \
    || { echo "as root, apt-get was not called directly:"; cat "$work/calls"; fail=1; }

stub sudo 'echo "sudo $1" >>"$CALLS"; exec "$@"'
as 1000 || { echo "as a user with sudo:"; cat "$work/out"; fail=1; }
[ "$(grep -c '^sudo ' "$work/calls")" -eq 2 ] && [ "$(grep -c '^apt-get ' "$work/calls")" -eq 2 ] \
    || { echo "as a user, apt-get did not go through sudo:"; cat "$work/calls"; fail=1; }

rm "$work/bin/sudo"
if as 1000; then
    echo "as a user without sudo, deps.sh did not fail"
    fail=1
fi
grep -q 'as root' "$work/out" && [ ! -s "$work/calls" ] \
    || { echo "as a user without sudo:"; cat "$work/out" "$work/calls"; fail=1; }
exit $fail
