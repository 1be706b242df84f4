#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The committed .clang-format holds for every C++ source git tracks, but the
# bank that tools/bank generates and Qt's own headers in third_party/.
# Outside a git checkout there is no list of tracked files, and the test is
# skipped.
#   clang_format.sh <clang-format> <source folder>
set -euo pipefail
clang_format=$1
cd "$2"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || exit 77
git ls-files -z -- '*.cpp' '*.h' ':!:src/testing/questionbank.cpp' ':!:third_party/' | xargs -0 "$clang_format" --dry-run -Werror
