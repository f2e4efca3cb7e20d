#!/usr/bin/env bash
# Installs what is missing, builds, and starts the setup tool.
#   scripts/run.sh                 against a freshly started simulated sequencer
#   scripts/run.sh /dev/ttyUSB0    against the sequencer on that device
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: run this from a desktop session, or without one: xvfb-run -a $0 $*" >&2
    exit 1
fi

scripts/install-deps.sh
scripts/build.sh --target trseq-setup trseq-sim
build_dir=${BUILD_DIR:-build}

if [ $# -gt 0 ]; then
    exec "$build_dir/app/trseq-setup" --port "$1"
fi

work=$(mktemp -d)
"$build_dir/sim/trseq-sim" --link "$work/ttySEQ" >"$work/sim.log" 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    [ -L "$work/ttySEQ" ] && break
    sleep 0.1
done
echo "Simulated sequencer on $work/ttySEQ"
"$build_dir/app/trseq-setup" --port "$work/ttySEQ"
