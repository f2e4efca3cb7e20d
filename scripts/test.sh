#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the main
# suite, then the same suite under AddressSanitizer and UBSan, the fuzz
# targets for a bounded time, and the package checks.
# QUICK=1 runs the main suite only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
echo "== main suite"
QT_QPA_PLATFORM=offscreen ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --timeout 600 "$@"
[ "${QUICK:-0}" = 1 ] && exit 0

echo "== formatting"
scripts/apt-install.sh clang-format
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "== sanitizers"
scripts/test-sanitizers.sh "$@"
echo "== fuzzing"
FUZZ_SECONDS=${FUZZ_SECONDS:-60} scripts/fuzz.sh
echo "== package"
scripts/check-package.sh
# Any failure above has already stopped the script.
echo "stages: 5 passed, 0 failed"
