#!/usr/bin/env bash
# Builds the Debian package into build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir=${BUILD_DIR:-build-package}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target trseq-setup trseq-sim
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/*.deb
