#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures a build tree through its preset in CMakePresets.json:
#   scripts/configure.sh PRESET DIR [CMAKE_ARGUMENT...]   (e.g. -DNAME=VALUE)
# A tree configured earlier with another generator (Unix Makefiles, before
# the presets named Ninja) cannot be configured again in place: its cache
# and CMake's own files in it are removed and it is configured afresh.
# Everything else in the tree stays (the Wine prefix in build-windows/, for
# one). CMake's report goes to stdout, its errors to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
dir=$2
shift 2

log=$(mktemp)
trap 'rm -f "$log"' EXIT
configure() { cmake --preset "$preset" -B "$dir" "$@" >"$log" 2>&1; }

if ! configure "$@"; then
    if ! grep -q 'Does not match the generator used previously' "$log"; then
        cat "$log" >&2
        exit 1
    fi
    previous=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt")
    echo "$dir was configured for $previous; configuring it afresh for preset $preset" >&2
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    configure "$@" || { cat "$log" >&2; exit 1; }
fi
cat "$log"
