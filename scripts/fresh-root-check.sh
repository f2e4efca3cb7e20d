#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries both README commands the way a new user would, on a fresh Debian 12
# root: makes one with debootstrap (default variant, nothing added), copies
# this source tree in without its build trees, and inside it runs
# scripts/test.sh twice (the first run, then a later one) and scripts/run.sh
# without a display. Reports how long each took, keeps the logs, and
# unmounts and removes the root at the end. Not part of CI: it takes most of
# an hour on two cores.
#   scripts/fresh-root-check.sh [REPORT_DIR]      (as root)
# FUZZ_SECONDS is passed on to scripts/test.sh; KEEP_ROOT=1 keeps the root;
# MIRROR overrides the Debian mirror, by default the one this machine's apt
# uses.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
[ "$(id -u)" -eq 0 ] || { echo "fresh-root-check.sh needs root (debootstrap, mount, chroot)" >&2; exit 1; }
scripts/apt-install.sh debootstrap

# The first URI of an enabled "deb" source for bookworm, one-line or deb822 style.
host_mirror() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) while ($i !~ /\]$/) i++; if ($2 ~ /^\[/) i++;
                           if ($(i + 1) == "bookworm") { print $i; exit } }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
             { types = uris = suites = ""; enabled = 1
               for (n = 1; n <= NF; n++) {
                   if ($n ~ /^Types:/) types = $n
                   if ($n ~ /^URIs:/) uris = $n
                   if ($n ~ /^Suites:/) suites = $n
                   if ($n ~ /^Enabled: *no/) enabled = 0 }
               if (enabled && types ~ / deb( |$)/ && suites ~ / bookworm( |$)/) {
                   split(uris, u, " "); print u[2]; exit } }' "$f"
    done
}
mirror=${MIRROR:-$(host_mirror | head -n 1)}
[ -n "$mirror" ] || { echo "no bookworm source in this machine's apt configuration; set MIRROR" >&2; exit 1; }

report=${1:-$(mktemp -d /var/tmp/trseq-fresh-root-report.XXXXXX)}
mkdir -p "$report"
root=$(mktemp -d /var/tmp/trseq-fresh-root.XXXXXX)
# A system's root folder is open to every user; mktemp makes it 0700.
chmod 0755 "$root"
mounted=()
processes_in_root() {
    local p
    for p in /proc/[0-9]*; do
        if [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ]; then echo "${p#/proc/}"; fi
    done
}
cleanup() {
    # Whatever still runs inside the root (a virtual display, a tool) would
    # keep it busy.
    local p
    for p in $(processes_in_root); do kill "$p" 2>/dev/null || true; done
    sleep 1
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    if [ "${KEEP_ROOT:-0}" = 1 ]; then
        echo "root kept in $root"
    else
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

elapsed() { printf '%dm%02ds' $((($2 - $1) / 60)) $((($2 - $1) % 60)); }
log() { echo "$*" | tee -a "$report/summary.txt"; }

start=$(date +%s)
echo "debootstrap bookworm from $mirror into $root (log: $report/debootstrap.log)"
debootstrap bookworm "$root" "$mirror" >"$report/debootstrap.log" 2>&1 ||
    { tail -n 20 "$report/debootstrap.log" >&2; echo "debootstrap failed" >&2; exit 1; }
log "debootstrap: $(elapsed "$start" "$(date +%s)")"

cp /etc/resolv.conf "$root/etc/resolv.conf"
for m in proc sys dev dev/pts dev/shm; do
    mkdir -p "$root/$m"
    case $m in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sys "$root/sys" ;;
    *) mount --bind "/$m" "$root/$m" ;;
    esac
    mounted+=("$root/$m")
done
mkdir -p "$root/src"
tar -C "$src" --exclude-vcs --exclude-tag-all=CMakeCache.txt -cf - . | tar -C "$root/src" -xf -

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${FUZZ_SECONDS:+FUZZ_SECONDS=$FUZZ_SECONDS} bash -c "cd /src && $1"
}

status=0
for run in first later; do
    start=$(date +%s)
    set +e
    in_root scripts/test.sh >"$report/test-$run.log" 2>&1
    code=$?
    set -e
    [ "$code" -eq 0 ] || status=1
    log "scripts/test.sh, $run run: $(elapsed "$start" "$(date +%s)"), exit status $code," \
        "closing line: $(grep -E '^stages: ' "$report/test-$run.log" | tail -n 1)"
    grep -E '^(== |skipped: |failed: )' "$report/test-$run.log" | sed 's/^/    /' |
        tee -a "$report/summary.txt" || true
done
if in_root 'dpkg-query -W trseq-setup' >/dev/null 2>&1; then
    log "trseq-setup is installed in the root after the test command"
    status=1
else
    log "trseq-setup is not installed in the root after the test command"
fi

# run.sh keeps running until the tool exits: wait for its one line, then stop it.
start=$(date +%s)
in_root "exec scripts/run.sh" >"$report/run.log" 2>&1 &
run=$!
for _ in $(seq 600); do
    grep -q '^No display here' "$report/run.log" && break
    kill -0 "$run" 2>/dev/null || break
    sleep 1
done
if grep -q '^No display here' "$report/run.log"; then
    log "scripts/run.sh without a display: $(elapsed "$start" "$(date +%s)") to its window"
    log "    $(grep '^No display here' "$report/run.log")"
    cp "$root/src/build/run-screenshot.png" "$report/" && log "    screenshot copied to $report/run-screenshot.png"
    sleep 2
    if kill -0 "$run" 2>/dev/null; then
        log "    still running after its window appeared, as it should; stopping it"
    else
        log "    it stopped on its own"
        status=1
    fi
else
    log "scripts/run.sh without a display did not show the tool (see $report/run.log)"
    status=1
fi
# $run is the subshell around chroot: the signal goes to run.sh itself,
# whose own trap must stop what it started, as Ctrl+C does for a user.
for p in $(processes_in_root); do
    if tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -q 'scripts/run\.sh'; then
        kill -TERM "$p" 2>/dev/null || true
    fi
done
for _ in $(seq 20); do
    kill -0 "$run" 2>/dev/null || break
    sleep 0.5
done
kill "$run" 2>/dev/null || true
wait "$run" 2>/dev/null || true
left=$(for p in $(processes_in_root); do cat "/proc/$p/comm" 2>/dev/null || true; done | paste -sd ' ')
[ -z "$left" ] || { log "    left running after run.sh stopped: $left"; status=1; }
log "report in $report"
exit "$status"
