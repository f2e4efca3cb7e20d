#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package into build-package/ and prints its path last.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# CPack's shared-library dependency step runs dpkg-shlibdeps and file.
scripts/apt-install.sh dpkg-dev file
build_dir=build-package
scripts/configure.sh package "$build_dir" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target trseq-setup trseq-sim trseq-cli trseq_compressed_docs >&2
rm -f "$build_dir"/*.deb
if ! (cd "$build_dir" && cpack -G DEB >cpack.log 2>&1); then
    cat "$build_dir/cpack.log" >&2
    echo "cpack could not build the .deb (see above and $build_dir/_CPack_Packages)" >&2
    exit 1
fi
ls "$build_dir"/*.deb
