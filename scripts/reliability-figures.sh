#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the figures of docs/reliability.md: the fault table as the
# transfer tests ran it, the soak figures, and (with FUZZ_SECONDS set) the
# fuzzing runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh >/dev/null
build_dir=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" -R 'tst_transfer|tst_soak' >/dev/null
echo "== fault table (tst_transfer)"
"$build_dir/tests/tst_transfer" -o -,txt 2>/dev/null |
    grep -E '^(PASS|FAIL!) .*(faults|faultsMidTransfer|abortEndsAtOnce|retryAfterDeviceAppears|portHeldByAnotherProgram)' |
    sed -E 's/^(PASS|FAIL!) *: TestTransfer::/\1 /'
echo "== soak (tst_soak, ${TRSEQ_SOAK_ROUNDS:-500} reads and writes)"
"$build_dir/tests/tst_soak" 2>/dev/null | grep -o 'soak: .*'
if [ -n "${FUZZ_SECONDS:-}" ]; then
    echo "== fuzzing, ${FUZZ_SECONDS}s a target"
    scripts/fuzz.sh
fi
