#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes docs/screenshot.png under Xvfb: a laid path from the tap to the tank, with the
# water running through it: ./scripts/screenshot.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DBUILD_TESTING=OFF -DRILVO_BENCHMARKS=OFF >/dev/null
cmake --build "$here/build" --target rilvo -j"${JOBS:-$(nproc)}" >/dev/null

work=$(mktemp -d)
source "$here/scripts/xvfb.sh"
trap stop_session EXIT
start_xvfb
cd "$work"
QT_QPA_PLATFORM=xcb "$here/build/rilvo" >/dev/null 2>&1 &
game_pid=$!
find_window

# Load the path through the open dialog, let a tick offer a piece, then let the water out
# and take the picture while it runs.
winning_game "$work/path.rilv"
xdotool key ctrl+o
find_dialog >/dev/null
sleep 0.4
xdotool type --delay 15 "$work/path.rilv"
xdotool key Return
sleep 1.2
xdotool mousemove $((X + 700)) $((Y + 500))
xdotool key ctrl+w
sleep 0.45
import -window "$wid" "$here/docs/screenshot.png"
echo "wrote docs/screenshot.png"
