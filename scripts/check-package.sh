#!/usr/bin/env bash
# Validates the desktop entry and metainfo, builds the .deb, installs it with
# apt and starts the installed tool under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
scripts/apt-install.sh desktop-file-utils appstream dpkg-dev xvfb xauth xdotool

deb=$(scripts/package.sh | tail -n 1)
# apt would keep an installed copy of the same version; start from none.
if dpkg-query -W trseq-setup >/dev/null 2>&1; then
    "${as_root[@]}" dpkg -r trseq-setup >/dev/null
fi
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "./$deb" >/dev/null
echo "installed $(dpkg-query -W -f='${Package} ${Version}' trseq-setup)"

desktop-file-validate /usr/share/applications/trseq-setup.desktop
appstreamcli validate --no-net /usr/share/metainfo/net.trseq.Setup.metainfo.xml
for f in /usr/share/icons/hicolor/scalable/apps/trseq-setup.svg \
         /usr/share/icons/hicolor/48x48/apps/trseq-setup.png \
         /usr/share/man/man1/trseq-setup.1 /usr/share/man/man1/trseq-sim.1; do
    [ -f "$f" ] || { echo "missing $f" >&2; exit 1; }
done
trseq-setup --version
trseq-sim --version

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    trseq-setup & app=$!
    for _ in $(seq 50); do
        xdotool search --name "Sequencer Setup Tool" >/dev/null 2>&1 && break
        sleep 0.2
    done
    xdotool search --name "Sequencer Setup Tool" >/dev/null || { echo "no window" >&2; exit 1; }
    kill -0 "$app"
    kill "$app"
'
echo "installed tool started and showed its window"
