#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Renews the screenshots in docs/screenshots from the current build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$top/build" --target kvarelin_screenshots
QT_QPA_PLATFORM=offscreen "$top/build/tools/screenshots/kvarelin_screenshots" "$top/docs/screenshots"
