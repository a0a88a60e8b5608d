#!/usr/bin/env bash
# Starts the real rilvo under Xvfb, bare or with openbox managing it, and plays every path a
# player has with xdotool: the window's place from its first mapping on, About, a new game,
# a drag, Save As and Open through the real dialogs by typing full paths, a refused file, a
# pipe, a loss, a win, a resize, Ctrl+E. After every dialog and box it checks that no other
# window of the game is left and that the next shortcut reaches the game.
#   e2e_test.sh RILVO [openbox]
set -euo pipefail
rilvo=$(realpath "$1")
manager=${2:-none}
work=$(mktemp -d)
source "$(dirname "$0")/../../scripts/xvfb.sh"
trap stop_session EXIT
fail() { echo "FAIL ($manager): $*"; exit 1; }
passed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }

start_xvfb
[ "$manager" = openbox ] && start_openbox
export QT_QPA_PLATFORM=xcb
cd "$work"

# Every window the root gets, and the start-up notification messages, from before the start.
xev -root -event substructure -event property >"$work/xev.log" 2>&1 &
xev_pid=$!
sleep 0.3
DESKTOP_STARTUP_ID="rilvo-e2e_TIME0" "$rilvo" >"$work/rilvo.log" 2>&1 &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --class rilvo | head -n 1)
[ -n "$wid" ] || fail "no game window"
sleep 1
kill "$xev_pid"

# --- The window stands at its final place and size from its first mapping on.
top=$(top_window "$wid")
[ "$(outer_geometry "$top")" = "235 146 810 732" ] || fail "outer geometry $(outer_geometry "$top")"
geometries=$(awk -v w="$top" '
    /^(CreateNotify|ConfigureNotify|MapNotify) event/ { kind = $1; next }
    kind != "" && $0 ~ ("window " w "[,]") {
        if (kind == "MapNotify") mapped = 1
        else { match($0, /\([-0-9]+,[-0-9]+\), width [0-9]+, height [0-9]+/); last = substr($0, RSTART, RLENGTH)
               if (mapped) print last }
        if (kind == "MapNotify") print last
    }
    { kind = "" }' "$work/xev.log" | sort -u)
[ "$geometries" = "(235,146), width 810, height 732" ] ||
    fail "the window took more than its final place and size from its first mapping on: $geometries"
ok "mapped once at 235,146, 810 x 732"
grep -aq "_NET_STARTUP_INFO_BEGIN" "$work/xev.log" || fail "no end of the start-up notification"
ok "start-up notification ended"

eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool windowfocus --sync "$wid"
sleep 0.2

# Fails unless the game's main window is the only one of its windows on screen.
only_the_game() {
    local w others=""
    sleep 0.3
    for w in $(xdotool search --onlyvisible --class rilvo); do
        [ "$w" = "$wid" ] || others+=" $w ($(xdotool getwindowname "$w"), $(outer_geometry "$w"))"
    done
    [ -z "$others" ] || fail "after $1, still on screen:$others"
}

# Waits for the game's other window (a dialog or a message box) and prints it.
wait_dialog() {
    local d
    d=$(find_dialog) || fail "no dialog after $1"
    sleep 0.4
    echo "$d"
}

# Types a full path into the open file dialog and presses Return.
choose_in_dialog() {
    wait_dialog "$1" >/dev/null
    xdotool type --delay 15 "$2"
    sleep 0.3
    xdotool key Return
}

# Prints the row (0 to 7) whose square in the column shows navy (the tap's gate, the tank).
navy_row() {
    local column=$1 found=""
    for r in 0 1 2 3 4 5 6 7; do
        if [ "$(pixel $((X + 20 + 64 * column + 30)) $((top_y + 120 + 64 * r + 30)))" = "000080" ]; then
            [ -z "$found" ] || fail "two navy squares in column $column"
            found=$r
        fi
    done
    echo "$found"
}

square() { convert "$work/shot.png" -crop "64x64+$((X + 20 + 64 * $2))+$((top_y + 120 + 64 * $1))" rgb:- | md5sum; }

# --- About, centred by its frame; Return closes it.
xdotool key ctrl+a
about=$(wait_dialog "Ctrl+A")
read -r ax ay aw ah <<<"$(outer_geometry "$(top_window "$about")")"
[ "$ax $ay" = "$(((1280 - aw) / 2)) $(((1024 - ah) / 2))" ] || fail "About at $ax,$ay, size $aw x $ah"
xdotool key Return
only_the_game "About"
ok "About centred at $ax,$ay and closed"

# --- A new game: the frame, the tap and the tank.
xdotool key ctrl+n
sleep 1.3
top_y=$(client_top)
[ "$(pixel $((X + 84)) $((top_y + 300)))" = "000000" ] || fail "left side of the frame"
[ "$(pixel $((X + 596)) $((top_y + 300)))" = "000000" ] || fail "right side of the frame"
[ "$(pixel $((X + 110)) $((top_y + 150)))" = "F0F0F0" ] || fail "inside a square"
tap=$(navy_row 0)
tank=$(navy_row 9)
[ -n "$tap" ] && [ -n "$tank" ] || fail "no tap or no tank"
ok "new game: tap in row $tap, tank in row $tank"

# --- A drag from the panel onto row 3, column 4.
before=$(square 3 4)
xdotool mousemove $((X + 340)) $((top_y + 68)) mousedown 1
xdotool mousemove $((X + 20 + 64 * 4 + 32)) $((top_y + 120 + 64 * 3 + 32))
sleep 0.1
xdotool mousemove $((X + 20 + 64 * 4 + 30)) $((top_y + 120 + 64 * 3 + 30))
xdotool mouseup 1
sleep 0.3
shot
[ "$(square 3 4)" != "$before" ] || fail "the dropped piece does not show"
ok "a piece dragged onto the field"

# --- Save As through the real dialog, a full path typed and Return.
xdotool key ctrl+s
choose_in_dialog "Ctrl+S" "$work/game.rilv"
for _ in $(seq 50); do [ -s "$work/game.rilv" ] && break; sleep 0.1; done
[ "$(stat -c %s "$work/game.rilv" 2>/dev/null)" = 336 ] || fail "saved file of 336 bytes"
saved_tap=$(od -An -v -t d4 -w40 -j16 "$work/game.rilv" | awk '$1 == 6 { print NR - 1 }')
[ "$saved_tap" = "$tap" ] || fail "the file has the tap in row $saved_tap, the screen in $tap"
only_the_game "Save As"
ok "saved through the dialog"

# --- A loss: the water finds no way, a box, then an empty field.
xdotool key ctrl+w
wait_dialog "Ctrl+W" >/dev/null
xdotool key Return
only_the_game "the lost game's message"
shot
[ -z "$(navy_row 0)" ] || fail "the field was not cleared after the loss"
ok "lost and cleared"

# --- Open the saved game through the real dialog.
xdotool key ctrl+o
choose_in_dialog "Ctrl+O" "$work/game.rilv"
only_the_game "Open"
shot
[ "$(navy_row 0)" = "$tap" ] || fail "the loaded game shows the tap in row $(navy_row 0), not $tap"
[ "$(navy_row 9)" = "$tank" ] || fail "the loaded game shows the tank elsewhere"
ok "loaded through the dialog"

# --- A damaged file and a pipe are refused with a message; the game goes on.
head -c 10 "$work/game.rilv" >"$work/damaged.rilv"
mkfifo "$work/pipe.rilv"
for refused in damaged.rilv pipe.rilv; do
    xdotool key ctrl+o
    choose_in_dialog "Ctrl+O" "$work/$refused"
    wait_dialog "refusing $refused" >/dev/null
    xdotool key Return
    only_the_game "the message refusing $refused"
    shot
    [ "$(navy_row 0)" = "$tap" ] || fail "refusing $refused changed the game"
done
ok "a damaged file and a pipe refused"

# --- A win: a laid path from the tap in row 2 to the tank in row 5.
winning_game "$work/win.rilv"
xdotool key ctrl+o
choose_in_dialog "Ctrl+O" "$work/win.rilv"
only_the_game "opening the winning game"
xdotool key ctrl+w
wait_dialog "the winning release" >/dev/null
xdotool key Return
only_the_game "the won level's message"
sleep 0.3
shot
[ -n "$(navy_row 0)" ] && [ -n "$(navy_row 9)" ] || fail "no new field after the win"
ok "won, and the next level set up"

# --- Save As onto an existing file: Qt asks before replacing it, and the answer Yes saves.
cp "$work/game.rilv" "$work/old.rilv"
xdotool key ctrl+s
choose_in_dialog "Ctrl+S" "$work/game.rilv"
wait_dialog "the question before replacing" >/dev/null
xdotool key shift+Tab Return # from No to Yes
sleep 0.5
only_the_game "replacing a file"
! cmp -s "$work/game.rilv" "$work/old.rilv" || fail "the existing file was not replaced"
[ "$(stat -c %s "$work/game.rilv")" = 336 ] || fail "the replaced file is not 336 bytes"
ok "an existing file replaced after the question"

# --- A resize keeps the field, and the shortcuts still reach the game.
xdotool windowsize "$wid" 900 780
sleep 0.6
eval "$(xdotool getwindowgeometry --shell "$wid")"
top_y=$(client_top)
[ "$(pixel $((X + 596)) $((top_y + 300)))" = "000000" ] || fail "the field after a resize"
xdotool key ctrl+w
wait_dialog "Ctrl+W after a resize" >/dev/null
xdotool key Return
only_the_game "the message after the resize"
ok "resized"

xdotool key ctrl+e
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" = 0 ] || fail "exit code $code"
ok "Ctrl+E ended the game with 0"
echo "$passed passed, 0 failed"
