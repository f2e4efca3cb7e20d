#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default) from the seed corpus. A crash, sanitizer
# report or broken invariant fails the script and leaves the input in
# build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/apt-install.sh clang libclang-rt-dev
build_dir=build-fuzz
scripts/configure.sh fuzz "$build_dir" >/dev/null
targets=(hextobits apply response frame settingsfile rfc2217)
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"
seconds=${FUZZ_SECONDS:-60}
mkdir -p "$build_dir/findings"
for t in "${targets[@]}"; do
    work="$build_dir/corpus/$t"
    mkdir -p "$work"
    cp -n tests/fuzz/corpus/$t/* "$work/" 2>/dev/null || true
    echo "== fuzz_$t for ${seconds}s"
    status=0
    "$build_dir/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$build_dir/findings/$t-" "$work" >"$build_dir/fuzz_$t.log" 2>&1 || status=$?
    grep -E "stat::number_of_executed_units|stat::peak_rss|^Done" "$build_dir/fuzz_$t.log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$build_dir/fuzz_$t.log" >&2
        echo "fuzz_$t found a problem; see $build_dir/findings" >&2
        exit 1
    fi
done
echo "fuzzing: no findings"
