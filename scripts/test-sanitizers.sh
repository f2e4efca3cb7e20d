#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole suite once more with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; leaks fail a test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-test-deps.sh
build_dir=build-sanitize
cmake --preset sanitize >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure --timeout 900 "$@"
