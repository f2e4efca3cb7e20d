#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole suite once more with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; leaks fail a test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-test-deps.sh
build_dir=build-sanitize
scripts/configure.sh sanitize "$build_dir" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
# The sanitizers' options, the headless platform and the timeout are the
# test preset's.
ctest --preset sanitize "$@"
