#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the test suites need beyond building and running: pdftotext
# (poppler-utils) reads back the text of the station sheet's PDF, a test
# that skips without it.
set -euo pipefail
"$(dirname "$0")/install-deps.sh"
exec "$(dirname "$0")/apt-install.sh" poppler-utils
