#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the test suites need beyond building and running: pdftotext
# (poppler-utils) reads back the text of the station sheet's PDF, and the C
# library's locale sources (locales) let a test compile the locales whose
# paper size it asks for into a folder of its own; without them those tests
# skip.
set -euo pipefail
"$(dirname "$0")/install-deps.sh"
exec "$(dirname "$0")/apt-install.sh" poppler-utils locales
