#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game under Xvfb with accessibility on, read through a private accessibility bus
# (at-spi2-core) with pyatspi: a11y_e2e_test.sh RILVO
set -euo pipefail
rilvo=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../../scripts/xvfb.sh"
trap stop_session EXIT

start_xvfb
start_a11y_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$rilvo" >"$work/rilvo.log" 2>&1 &
game_pid=$!
find_window || exit 1
# Debian's own Python, which has pyatspi, whatever else the PATH holds.
if ! /usr/bin/python3 -B "$here/a11y_check.py"; then
    sed "s/^/  rilvo: /" "$work/rilvo.log" | tail -n 20 >&2
    exit 1
fi
echo "passed"
