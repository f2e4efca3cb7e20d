#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test headless, stage by
# stage, each stage in a build tree of its own:
#   main suite   build/ (or BUILD_DIR)   every CTest test
#   formatting   -                       clang-format-14 over the sources
#   sanitizers   build-sanitize/         the suite under ASan and UBSan
#   fuzzing      build-fuzz/             each fuzz target FUZZ_SECONDS (60)
#   package      build-package/          the .deb, checked without installing it
#   windows      scripts/windows/stage.sh, where the tree has one
# A failed stage does not stop the later ones; the closing line counts them
# all, and the command fails if any stage failed.
# QUICK=1 runs the main suite alone, without the tests labelled bench, soak
# and realtime. Arguments go to the main suite's ctest (e.g. -R tst_transfer).
#
# A stage is a command: exit status 0 means passed, 77 skipped (its last
# line of output says why), anything else failed.
set -euo pipefail
cd "$(dirname "$0")/.."

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
passed=0
failed=0
skipped=0
skip_reasons=()
failed_stages=()

run_stage() {
    local name=$1
    shift
    echo "== $name"
    local log="$logs/stage.log" status started=$SECONDS
    set +e
    (set -e; "$@") 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    set -e
    local took=$((SECONDS - started)) verdict
    case $status in
    0)
        passed=$((passed + 1))
        verdict=passed
        ;;
    77)
        skip_stage "$name" "$(tail -n 1 "$log")"
        verdict=skipped
        ;;
    *)
        failed=$((failed + 1))
        failed_stages+=("$name (exit status $status)")
        verdict=failed
        ;;
    esac
    printf '== %s: %s in %dm%02ds\n' "$name" "$verdict" $((took / 60)) $((took % 60))
}

skip_stage() {
    skipped=$((skipped + 1))
    skip_reasons+=("$1: $2")
}

main_suite() {
    scripts/install-test-deps.sh
    scripts/build.sh
    local quick=()
    [ "${QUICK:-0}" = 1 ] && quick=(--label-exclude 'bench|soak|realtime')
    QT_QPA_PLATFORM=offscreen ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure \
        "${quick[@]}" "$@"
}

run_stage "main suite" main_suite "$@"
if [ "${QUICK:-0}" = 1 ]; then
    for stage in formatting sanitizers fuzzing package windows; do
        skip_stage "$stage" "QUICK=1 runs the main suite only"
    done
else
    run_stage formatting scripts/check-format.sh
    run_stage sanitizers scripts/test-sanitizers.sh
    run_stage fuzzing env FUZZ_SECONDS="${FUZZ_SECONDS:-60}" scripts/fuzz.sh
    run_stage package scripts/check-package.sh
    if [ -f scripts/windows/stage.sh ]; then
        run_stage windows bash scripts/windows/stage.sh
    else
        echo "== windows"
        echo "no Windows stage in this tree"
        skip_stage windows "no Windows stage in this tree"
    fi
fi

echo
for s in "${failed_stages[@]}"; do echo "failed: $s"; done
for s in "${skip_reasons[@]}"; do echo "skipped: $s"; done
echo "stages: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
