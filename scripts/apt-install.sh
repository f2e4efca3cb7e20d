#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the named Debian packages that are not installed yet, as root or
# through sudo. Usage: scripts/apt-install.sh PACKAGE...
# A package that cannot be had is named in a one-line error (exit status 1).
set -euo pipefail
missing=()
for p in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "Cannot install ${missing[*]}: run this as root, or install sudo." >&2
    exit 1
fi

# Another apt or dpkg run (an unattended upgrade, a second script) holds the
# lock for a while at most; wait for it rather than fail.
apt_get() {
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 "$@"
}

echo "Installing: ${missing[*]}" >&2
apt_get update -qq >&2 || { echo "Cannot install ${missing[*]}: apt-get update failed." >&2; exit 1; }
unknown=()
for p in "${missing[@]}"; do
    policy=$(apt-cache policy "$p" 2>/dev/null)
    [[ $policy == *"Candidate: "[^\(]* ]] || unknown+=("$p")
done
if [ ${#unknown[@]} -gt 0 ]; then
    echo "Cannot install ${unknown[*]}: no such package in this machine's apt sources." >&2
    exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! apt_get install -y -qq --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    echo "Cannot install ${missing[*]}: apt-get install failed (see above)." >&2
    exit 1
fi
