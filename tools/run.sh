#!/usr/bin/env bash
# Builds Kvarelin and starts it. The test log lands in the folder you run
# this from.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/deps.sh"
cmake -S "$top" --preset default >/dev/null
cmake --build "$top/build" --target kvarelin
exec "$top/build/app/kvarelin"
