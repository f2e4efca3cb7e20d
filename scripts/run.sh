#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the three programs (trseq-setup,
# trseq-cli, trseq-sim), and starts the setup tool.
#   scripts/run.sh                 against a freshly started simulated sequencer
#   scripts/run.sh /dev/ttyUSB0    against the sequencer on that device
# Without a display it starts a virtual one (Xvfb) of its own, runs the tool
# there, saves a screenshot of the window and keeps running until the tool
# exits or the script is interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    headless=1
fi

scripts/install-deps.sh
[ "$headless" = 1 ] && scripts/apt-install.sh xvfb xdotool imagemagick
scripts/build.sh --target trseq-setup trseq-cli trseq-sim
build_dir=${BUILD_DIR:-build}
echo "Built $build_dir/app/trseq-setup, $build_dir/cli/trseq-cli and $build_dir/sim/trseq-sim"
. scripts/virtual-display.sh

# The simulator's link goes in a folder of this user's own.
runtime=${XDG_RUNTIME_DIR:-}
[ -d "$runtime" ] && [ -w "$runtime" ] || runtime=${TMPDIR:-/tmp}
work=$(mktemp -d "$runtime/trseq-run.XXXXXX")
pids=()
stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    stop_virtual_display
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

if [ $# -gt 0 ]; then
    port=$1
    against="the sequencer on $port"
else
    port=$work/ttySEQ
    "$build_dir/sim/trseq-sim" --link "$port" >"$work/sim.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        [ -L "$port" ] && break
        sleep 0.1
    done
    [ -L "$port" ] || { cat "$work/sim.log" >&2; echo "the simulated sequencer did not start" >&2; exit 1; }
    against="a simulated sequencer on $port"
    [ "$headless" = 1 ] || echo "Simulated sequencer on $port"
fi

if [ "$headless" = 0 ]; then
    "$build_dir/app/trseq-setup" --port "$port"
    exit
fi

start_virtual_display
QT_QPA_PLATFORM=xcb "$build_dir/app/trseq-setup" --port "$port" &
pids+=($!)
app=${pids[-1]}
screenshot=$build_dir/run-screenshot.png
window=$(wait_for_window "Sequencer Setup Tool") || { echo "the tool showed no window" >&2; exit 1; }
sleep 0.5 # let it paint
import -window "$window" "$screenshot"
echo "No display here: running the tool against $against on a virtual display of its own ($DISPLAY), screenshot of its window in $screenshot; stop with Ctrl+C."
wait "$app"
