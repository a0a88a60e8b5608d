#!/usr/bin/env bash
# Starts the real rilvo under Xvfb and plays it with xdotool: a new game shows the frame,
# the tap and the tank; a game saved through the real dialog loads back; Ctrl+E exits with 0.
set -euo pipefail
rilvo=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/../../scripts/xvfb.sh"
trap stop_session EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_xvfb
export QT_QPA_PLATFORM=xcb
cd "$work"

start_game() {
    "$rilvo" >"$work/rilvo.log" 2>&1 &
    game_pid=$!
    find_window
}

# Prints the row (0 to 7) whose square in the column shows the navy of the tap's gate or the tank.
navy_row() {
    local column=$1 found=""
    for r in 0 1 2 3 4 5 6 7; do
        if [ "$(pixel $((X + 20 + 64 * column + 30)) $((top + 120 + 64 * r + 30)))" = "000080" ]; then
            [ -z "$found" ] || fail "two navy squares in column $column"
            found=$r
        fi
    done
    [ -n "$found" ] || fail "nothing navy in column $column"
    echo "$found"
}

start_game
xdotool key ctrl+n
sleep 0.6
top=$(client_top)
[ "$(pixel $((X + 84)) $((top + 300)))" = "000000" ] || fail "left side of the frame"
[ "$(pixel $((X + 596)) $((top + 300)))" = "000000" ] || fail "right side of the frame"
[ "$(pixel $((X + 340)) $((top + 500)))" = "000000" ] || fail "inner line x 340"
[ "$(pixel $((X + 110)) $((top + 150)))" = "F0F0F0" ] || fail "inside a square"
tap=$(navy_row 0)
tank=$(navy_row 9)
echo "new game: tap in row $tap, tank in row $tank"

# Save through the real dialog.
sleep 1
xdotool key ctrl+s
dialog=$(find_dialog)
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 20 "e2e"
xdotool key Return
for _ in $(seq 50); do [ -f "$work/e2e.rilvo" ] && break; sleep 0.1; done
[ "$(stat -c %s "$work/e2e.rilvo" 2>/dev/null)" = "336" ] || fail "saved file e2e.rilvo of 336 bytes"
# The tap's row in the file: the one whose column 0 holds 6.
saved_tap=$(od -An -v -t d4 -w40 -j16 "$work/e2e.rilvo" | awk '$1 == 6 { print NR - 1 }')
[ "$saved_tap" = "$tap" ] || fail "the file has the tap in row $saved_tap, the screen in $tap"

# Another game until the tap moves, then load the saved one back.
for _ in $(seq 20); do
    xdotool windowfocus --sync "$wid"
    xdotool key ctrl+n
    sleep 0.3
    shot
    [ "$(navy_row 0)" != "$tap" ] && break
done
xdotool key ctrl+o
dialog=$(find_dialog)
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 20 "e2e.rilvo"
xdotool key Return
sleep 0.6
shot
[ "$(navy_row 0)" = "$tap" ] || fail "the loaded game shows the tap in row $(navy_row 0), not $tap"
[ "$(navy_row 9)" = "$tank" ] || fail "the loaded game shows the tank elsewhere"
echo "saved and loaded: tap in row $tap, tank in row $tank"

xdotool windowfocus --sync "$wid"
xdotool key ctrl+e
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" = 0 ] || fail "exit code $code"
echo "1 passed, 0 failed"
