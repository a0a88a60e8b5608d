#!/usr/bin/env bash
# Starts the real rilvo under Xvfb and plays it with xdotool: a new game shows the frame,
# the tap and the tank; a game saved through the real dialog loads back; Ctrl+E exits with 0.
set -euo pipefail
rilvo=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
cd "$work"

pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info:; }
shot() { import -window root "$work/shot.png"; }

start_game() {
    "$rilvo" >"$work/rilvo.log" 2>&1 &
    game_pid=$!
    wid=$(xdotool search --sync --onlyvisible --name "игра Rilvo" | head -n 1)
    sleep 0.5
    xdotool windowfocus --sync "$wid"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# The client area starts below the menu bar: find it from the frame's top line (rows 118 to 122).
client_top() {
    local y
    for y in $(seq "$Y" $((Y + 200))); do
        if [ "$(pixel $((X + 300)) "$y")" = "000000" ]; then
            echo $((y - 118))
            return
        fi
    done
    fail "no frame on screen"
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
shot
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
dialog=$(xdotool search --sync --onlyvisible --name "Сохранить" | head -n 1)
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
dialog=$(xdotool search --sync --onlyvisible --name "Открыть" | head -n 1)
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
