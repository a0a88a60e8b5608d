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
export RILVO_WINDOWS_CACHE=${RILVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/windows}
own_namespaces RILVO_ROOTS RILVO_WINDOWS_CACHE CI JOBS RILVO_QT_JOBS -- "$0" "$@"

# A root of its own for each run, so that runs from other trees may go on meanwhile.
mkdir -p "$RILVO_ROOTS" "$RILVO_WINDOWS_CACHE"
run=$(mktemp -d "$RILVO_ROOTS/trixie.windows.XXXXXX")
trap 'remove_root "$run"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
fresh_root_of trixie "$run"
mkdir -p "$run/root/rilvo" "$run/var/cache/rilvo-windows"
mount --bind "$here" "$run/root/rilvo"
mount --bind "$RILVO_WINDOWS_CACHE" "$run/var/cache/rilvo-windows"
login /root CI JOBS RILVO_QT_JOBS
root_ccache "$run"
heading "The game for Windows in $(root_version "$run")"
in_root "$run" "${login[@]}" RILVO_WINDOWS_CACHE=/var/cache/rilvo-windows \
    /bin/bash -c 'cd ~/rilvo && exec ./scripts/windows-build.sh "$@"' sh "$@"
