#!/usr/bin/env bash
# Remakes docs/screenshot.png, a game in progress, under Xvfb: ./scripts/screenshot.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" >/dev/null
cmake --build "$here/build" --target rilvo -j"$(nproc)" >/dev/null

work=$(mktemp -d)
source "$here/scripts/xvfb.sh"
trap stop_session EXIT
start_xvfb
QT_QPA_PLATFORM=xcb "$here/build/rilvo" >/dev/null 2>&1 &
game_pid=$!
find_window
xdotool key ctrl+n
sleep 1.2
top=$(client_top)

# Lay a few of the offered pieces along the field, one a tick.
for square in "1 2" "2 2" "3 3" "4 1" "5 4" "6 2" "3 5" "7 6" "2 6"; do
    read -r column row <<<"$square"
    xdotool mousemove $((X + 340)) $((top + 68)) mousedown 1
    xdotool mousemove $((X + 20 + 64 * column + 32)) $((top + 120 + 64 * row + 32))
    sleep 0.1
    xdotool mouseup 1
    sleep 1.1
done
xdotool mousemove $((X + 700)) $((top + 400))
sleep 0.3
import -window "$wid" "$here/docs/screenshot.png"
echo "wrote docs/screenshot.png"
