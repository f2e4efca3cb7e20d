#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows pictures of docs/images, made from the current sources: the
# screenshot program cross-built for Windows (in build-windows/, with the
# cross Qt of the Windows stage) runs under Wine on Xvfb, with Wine's fonts
# and the Windows style, and renders the window as it opens (wine-main.png)
# and its Settings Transfer page (wine-transfer.png).
# Usage: scripts/windows/screenshots.sh [OUTPUT_FOLDER]   (docs/images)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-docs/images}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The packages, the Wine lookup and the prefix are made as the Windows
# stage (stage.sh) makes them, in the same tree, so either reuses the other's.
scripts/apt-install.sh g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools wine64 cmake \
    ninja-build xvfb xauth xz-utils
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64)
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

qt=$(scripts/windows/cross-qt.sh | tail -n 1)
wbuild=${WINDOWS_BUILD_DIR:-$PWD/build-windows}
TRSEQ_WINQT=$qt cmake --preset windows -B "$wbuild" >/dev/null
nice -n 10 cmake --build "$wbuild" --parallel 2 --target trseq_screenshots >/dev/null
wbuild=$(cd "$wbuild" && pwd)

winpath() { echo "Z:${1//\//\\}"; }
export WINEPREFIX=$wbuild/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
trap '"$wineserver" -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/.trseq-ready" ]; then
    rm -rf "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
    touch "$WINEPREFIX/.trseq-ready"
fi
mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$(winpath "$qt/bin");$(winpath "$mingw_runtime");$(winpath "$pthread_runtime")"
export QT_PLUGIN_PATH=$(winpath "$qt/plugins")

pictures=$(mktemp -d)
trap 'rm -rf "$pictures"; "$wineserver" -k 2>/dev/null || true' EXIT
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    "$wine" "$wbuild/tests/trseq_screenshots.exe" "$(winpath "$pictures")"
"$wineserver" -w
# The window opens on its About... page (TabSheet8).
cp "$(ls "$pictures"/main-*-TabSheet8.png)" "$out/wine-main.png"
cp "$(ls "$pictures"/main-*-TabSheet6.png)" "$out/wine-transfer.png"
echo "Windows pictures written to $out (wine-main.png, wine-transfer.png)"
