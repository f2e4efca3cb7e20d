#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates every picture in docs/images that the README and docs/ show,
# from the real windows of the current sources: the Linux ones under Xvfb,
# the Windows ones under Wine (scripts/windows/screenshots.sh).
# Usage: scripts/screenshots.sh [OUTPUT_FOLDER]   (docs/images)
# SKIP_WINDOWS=1 makes the Linux pictures alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --target trseq_screenshots
out=${1:-docs/images}
mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    "${BUILD_DIR:-build}/tests/trseq_screenshots" "$out"
echo "Linux pictures written to $out"
if [ "${SKIP_WINDOWS:-0}" != 1 ]; then
    scripts/windows/screenshots.sh "$out"
fi
