#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# tools/lib/wait.sh: wait_gone waits for a process that ends on its own,
# and says so when one is still there at the end of its time.
set -u
. "$(dirname "$0")/../../tools/lib/wait.sh"

sleep 1 &
short=$!
if ! wait_gone "$short" 300; then
    echo "wait_gone gave up on a process that ends after a second" >&2
    exit 1
fi
if kill -0 "$short" 2>/dev/null; then
    echo "wait_gone said a running process was gone" >&2
    exit 1
fi

sleep 60 &
long=$!
if wait_gone "$long" 3; then
    echo "wait_gone said a running process was gone" >&2
    kill "$long"
    exit 1
fi
kill "$long"
echo "wait_gone: both cases right"
