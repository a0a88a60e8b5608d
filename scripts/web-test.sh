#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game for the browser, built with emscripten in a fresh Debian 13 root against Qt for the
# browser (scripts/web-qt.sh builds it once and keeps it), its end-to-end tests run in
# Chromium, headless (as root or with sudo); scripts/web-build.sh does it in the root:
#   ./scripts/web-test.sh            build-web/, its tests in Chromium, then its figures
#                                    (bench/web_bench.py)
#   ./scripts/web-test.sh --package  then the zip of the page, build-web/dist/, and again
#                                    from a second build, which must give the same bytes
#   ./scripts/web-test.sh CMD...     CMD in the root, from the tree, once Qt is there
#                                    ($RILVO_QT_WEB names it)
# The tree is the root's /root/rilvo, so build-web/ stays in it; build-web/page/ is the page
# as a web server serves it: rilvo.html, qtloader.js, rilvo.js, rilvo.wasm and the icon.
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
source "$here/scripts/lib/roots.sh"
tree_in_root web RILVO_WEB_CACHE "The game for the browser" web-build.sh "$@"
