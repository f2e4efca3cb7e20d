#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the benchmark offscreen; prints the table of docs/performance.md.
#   scripts/bench.sh [--runs N]     (5 runs of each transfer by default, about 3 minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --target trseq-bench >&2
QT_QPA_PLATFORM=offscreen "${BUILD_DIR:-build}/bench/trseq-bench" "$@" 2> >(grep -v -e 'XDG_RUNTIME_DIR' -e 'does not support raise' >&2)
