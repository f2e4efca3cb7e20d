#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the pictures in docs/images from the real windows, under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --target trseq_screenshots
out=${1:-docs/images}
mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    "${BUILD_DIR:-build}/tests/trseq_screenshots" "$out"
echo "Pictures written to $out"
