#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing need on Debian or Ubuntu,
# skipping what is already there.
set -euo pipefail
exec "$(dirname "$0")/apt-install.sh" cmake ninja-build g++ make pkg-config qt6-base-dev qt6-serialport-dev \
    libgl-dev fonts-liberation2 fonts-dejavu-core xvfb xauth ser2net
