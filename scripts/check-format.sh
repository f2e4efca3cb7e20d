#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks every C++ source against .clang-format with clang-format 14, the
# version the code is formatted with (other versions break lines
# differently). Finds the sources itself, so it needs no git; build trees
# (any folder holding a CMakeCache.txt) are left out.
# Exits 77 (skipped) where clang-format 14 cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! scripts/apt-install.sh clang-format-14; then
    echo "clang-format-14 cannot be installed here; formatting not checked"
    exit 77
fi
command -v clang-format-14 >/dev/null || { echo "clang-format-14: program not found after installing it" >&2; exit 1; }
sources() {
    find . -type d \( -name .git -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
        -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z
}
sources | xargs -0 clang-format-14 --dry-run -Werror
echo "formatting: $(sources | tr -cd '\0' | wc -c) files as clang-format-14 writes them"
