#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game for Windows, cross-built with MinGW-w64 in a fresh Debian 13 root against Qt for
# Windows (scripts/windows-qt.sh builds it once and keeps it), its unit and widget tests run
# under wine (as root or with sudo); scripts/windows-build.sh does it in the root:
#   ./scripts/windows-test.sh            build-windows/, its tests under wine
#   ./scripts/windows-test.sh --package  then, in the same root, the installer and the zip
#                                        with their tests (windows-package.sh --test)
#   ./scripts/windows-test.sh CMD...     CMD in the root, from the tree, once Qt is there
#                                        ($RILVO_QT_WINDOWS names it)
# The tree is the root's /root/rilvo, so build-windows/ stays in it; build-windows/deploy/
# is the game as it runs on Windows, rilvo.exe with its DLLs.
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
source "$here/scripts/lib/roots.sh"
tree_in_root windows RILVO_WINDOWS_CACHE "The game for Windows" windows-build.sh "$@"
