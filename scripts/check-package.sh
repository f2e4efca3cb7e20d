#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb and checks it without installing it: lintian finds no
# error in it, apt resolves its dependencies in simulation, the desktop
# entry, metainfo, icons and manual pages are validated in the extracted
# tree, the README and the pictures it shows are there, and the extracted
# tool starts and shows its window on a virtual display of this script's own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/apt-install.sh desktop-file-utils appstream dpkg-dev lintian xvfb xauth xdotool
. scripts/virtual-display.sh

deb=$(scripts/package.sh | tail -n 1)
echo "built $deb, version $(dpkg-deb -f "$deb" Version)"

# Errors fail the stage; the warnings that remain are explained in
# docs/development.md.
if ! lintian --fail-on error --no-tag-display-limit "$deb" >"$deb.lintian" 2>&1; then
    cat "$deb.lintian" >&2
    echo "lintian reports errors in $deb" >&2
    exit 1
fi
echo "lintian: no errors, $(grep -c "^W: " "$deb.lintian" || true) warnings"
sed -n 's/^W: /  warning: /p' "$deb.lintian"

# Simulation only: apt changes nothing, and says what it would install.
if ! apt-get install -s -q "./$deb" >"$deb.apt-simulation" 2>&1; then
    cat "$deb.apt-simulation" >&2
    echo "apt cannot resolve the dependencies of $deb" >&2
    exit 1
fi
grep -q '^Inst trseq-setup \|trseq-setup is already the newest' "$deb.apt-simulation" ||
    { cat "$deb.apt-simulation" >&2; echo "apt would not install trseq-setup from $deb" >&2; exit 1; }
echo "apt resolves its dependencies: $(dpkg-deb -f "$deb" Depends)"

root=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
desktop-file-validate "$share/applications/trseq-setup.desktop"
appstreamcli validate --no-net "$share/metainfo/net.trseq.Setup.metainfo.xml"
for f in icons/hicolor/scalable/apps/trseq-setup.svg icons/hicolor/48x48/apps/trseq-setup.png \
         man/man1/trseq-setup.1 man/man1/trseq-sim.1 man/man1/trseq-cli.1 doc/trseq-setup/README.md; do
    [ -s "$share/$f" ] || [ -s "$share/$f.gz" ] || { echo "the package lacks /usr/share/$f" >&2; exit 1; }
done
# Every picture the packaged README shows is beside it.
for picture in $(grep -o '](docs/images/[^)]*)' "$share/doc/trseq-setup/README.md" | sed 's/^](//; s/)$//'); do
    [ -s "$share/doc/trseq-setup/$picture" ] ||
        { echo "the packaged README shows $picture, which the package lacks" >&2; exit 1; }
done
echo "the README and the pictures it shows are in /usr/share/doc/trseq-setup"
"$root/usr/bin/trseq-setup" --version
"$root/usr/bin/trseq-sim" --version
"$root/usr/bin/trseq-cli" --version

start_virtual_display
QT_QPA_PLATFORM=xcb "$root/usr/bin/trseq-setup" >"$root/setup.log" 2>&1 &
app=$!
if ! wait_for_window "Sequencer Setup Tool" >/dev/null; then
    kill "$app" 2>/dev/null || true
    cat "$root/setup.log" >&2
    echo "the packaged trseq-setup showed no window" >&2
    exit 1
fi
kill -0 "$app"
kill "$app"
wait "$app" 2>/dev/null || true
echo "package checked; the packaged tool started and showed its window"
