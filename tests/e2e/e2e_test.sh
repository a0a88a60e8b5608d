#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real rilvo under Xvfb, bare or with openbox managing it, and plays every path a
# player has with xdotool: the window's place from its first mapping on, About, a new game,
# a drag, Save As and Open through the real dialogs by typing full paths, a refused file, a
# pipe, a loss, a win, a resize, Ctrl+E. After every dialog and box it checks that no other
# window of the game is left and that the next shortcut reaches the game. Every wait polls
# for the state it expects, and each check reads one screenshot.
#   e2e_test.sh RILVO [openbox]
set -euo pipefail
rilvo=$(realpath "$1")
manager=${2:-none}
work=$(mktemp -d)
source "$(dirname "$0")/../../scripts/xvfb.sh"
trap stop_session EXIT
fail() {
    echo "FAIL ($manager): $*" >&2
    # RILVO_SHOTS=DIR keeps the last screenshot of a failure as well.
    [ -z "${RILVO_SHOTS:-}" ] || [ ! -s "$work/shot.png" ] || cp "$work/shot.png" "$RILVO_SHOTS/failed-$manager.png"
    [ -s "$work/rilvo.log" ] && sed "s/^/  rilvo: /" "$work/rilvo.log" | tail -n 40 >&2
    exit 1
}
passed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }

start_xvfb
[ "$manager" = openbox ] && start_openbox
export QT_QPA_PLATFORM=xcb
cd "$work"

# Marks the X event log: everything the server did before the mark is in the log once the
# mark is. The mark is set again until it shows, since xev may not be listening yet.
marks() {
    local n
    n=$(grep -ac "_RILVO_E2E_MARK" "$work/xev.log" 2>/dev/null) || true
    echo "${n:-0}"
}
set_mark() {
    xprop -root -f _RILVO_E2E_MARK 32c -set _RILVO_E2E_MARK 1
    [ "$(marks)" -gt "$1" ]
}
xev_mark() { poll set_mark "$(marks)" || fail "the event log takes no mark"; }

# Every window the root gets, and the start-up notification messages, from before the start.
: >"$work/xev.log"
stdbuf -oL xev -root -event substructure -event property >>"$work/xev.log" 2>&1 &
xev_pid=$!
xev_mark
DESKTOP_STARTUP_ID="rilvo-e2e_TIME0" "$rilvo" >"$work/rilvo.log" 2>&1 &
game_pid=$!
wid=$(timeout "$RILVO_E2E_WAIT" xdotool search --sync --onlyvisible --class rilvo | head -n 1)
[ -n "$wid" ] || fail "no game window"
eval "$(xdotool getwindowgeometry --shell "$wid")"

# The first frame is on screen once the field's frame shows.
first_frame() { shot_window && top_y=$(client_top 2>/dev/null); }
poll first_frame || fail "no first frame"
poll grep -aq "_NET_STARTUP_INFO_BEGIN" "$work/xev.log" || fail "no end of the start-up notification"
ok "start-up notification ended"
xev_mark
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

# Docks and task bars match the window to its desktop entry by the window's class.
entry_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../data/org.rilvo.rilvo.desktop")
window_class=$(xprop -id "$wid" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
[ -n "$entry_class" ] && [ "$window_class" = "$entry_class" ] ||
    fail "window class '$window_class', the desktop entry's '$entry_class'"
ok "window class $window_class, as the desktop entry says"

poll xdotool windowfocus --sync "$wid" 2>/dev/null || fail "cannot focus the game"

# The game's windows on screen other than the main one, with their names and places.
other_windows() {
    local w others=""
    for w in $(xdotool search --onlyvisible --class rilvo 2>/dev/null); do
        [ "$w" = "$wid" ] || others+=" $w ($(xdotool getwindowname "$w" 2>/dev/null), $(outer_geometry "$w" 2>/dev/null))"
    done
    echo "$others"
}
no_other_window() { [ -z "$(other_windows)" ]; }
# Fails unless the game's main window is soon the only one of its windows on screen, and
# has the keys again.
only_the_game() {
    poll no_other_window || fail "after $1, still on screen:$(other_windows)"
    poll has_focus "$wid" || fail "after $1, the game does not have the keys"
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Holds once one of the game's windows other than the main one, and other than the one
# given (a dialog that opened the new one), has the keys.
dialog_has_keys() {
    local f
    f=$(xdotool getwindowfocus 2>/dev/null) && [ "$f" != "$wid" ] && [ "$f" != "$1" ] &&
        xdotool search --onlyvisible --class rilvo 2>/dev/null | grep -qx "$f"
}
# Waits for the game's newest window (a dialog or a message box) to have the keys, and
# prints it: wait_dialog WHAT_OPENED_IT [THE_DIALOG_IT_CAME_FROM]
wait_dialog() {
    poll dialog_has_keys "${2:-}" ||
        fail "no dialog with the keys after $1: the focus is on $(xdotool getwindowfocus), the game's other windows:$(other_windows)"
    xdotool getwindowfocus
}

# Under openbox, a box is a transient of the main window that cannot be maximised;
# minimising it takes the main window along, bringing the main window back brings the box
# back with the keys, so the game is never left locked: round_trip BOX WHAT
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Iconic"; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; }
round_trip() {
    [ "$manager" = openbox ] || return 0
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
    [ -n "$owner" ] && [ "$((owner))" = "$wid" ] || fail "$2 is a transient of '$owner', not of the main window"
    ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE || fail "$2 can be maximised"
    xdotool windowminimize "$1"
    poll iconic "$wid" || fail "minimising $2 left the main window on screen"
    xdotool windowactivate "$wid" 2>/dev/null || true
    poll viewable "$1" || fail "bringing the main window back did not bring $2 back"
    poll has_focus "$1" || fail "$2 came back without the keys"
}

# Types a full path into the file dialog that opens and presses Return; sets file_dialog.
choose_in_dialog() {
    file_dialog=$(wait_dialog "$1")
    xdotool type --delay 5 "$2"
    xdotool key Return
}

# Prints the row (0 to 7) whose square in the column shows navy (the tap's gate, the tank),
# from the screenshot taken last.
navy_row() {
    local column=$1 r found="" args=()
    for r in 0 1 2 3 4 5 6 7; do
        args+=($((X + 20 + 64 * column + 30)) $((top_y + 120 + 64 * r + 30)))
    done
    r=0
    for colour in $(pixels "${args[@]}"); do
        if [ "$colour" = 000080 ]; then
            [ -z "$found" ] || { echo "two"; return; }
            found=$r
        fi
        r=$((r + 1))
    done
    echo "$found"
}
# Holds once a fresh screenshot shows the tap in the row and the tank in the row given.
shows_tap_and_tank() { shot_window && [ "$(navy_row 0)" = "$1" ] && [ "$(navy_row 9)" = "$2" ]; }
# Holds once a fresh screenshot shows a tap and a tank, wherever they are.
shows_a_field() { shot_window && [[ "$(navy_row 0)" =~ ^[0-7]$ ]] && [[ "$(navy_row 9)" =~ ^[0-7]$ ]]; }
shows_no_tap() { shot_window && [ -z "$(navy_row 0)" ]; }

square() { crop_sum 64 64 $((X + 20 + 64 * $2)) $((top_y + 120 + 64 * $1)); }

# --- About, centred by its frame; Return closes it.
xdotool key ctrl+a
about=$(wait_dialog "Ctrl+A")
# A box that the window manager framed late is centred again once it is on screen.
about_centred() {
    read -r ax ay aw ah <<<"$(outer_geometry "$(top_window "$about")")"
    [ "$ax $ay" = "$(((1280 - aw) / 2)) $(((1024 - ah) / 2))" ]
}
poll about_centred || fail "About at $ax,$ay, size $aw x $ah"
round_trip "$about" "About"
xdotool key Return
only_the_game "About"
ok "About centred at $ax,$ay and closed"

# --- A new game: the frame, the tap and the tank; the first tick offers a piece.
xdotool key ctrl+n
frame_and_squares() { pixels $((X + 84)) $((top_y + 300)) $((X + 596)) $((top_y + 300)) $((X + 110)) $((top_y + 150)); }
new_field() { shows_a_field && [ "$(frame_and_squares)" = "000000 000000 F0F0F0" ]; }
poll new_field || fail "after Ctrl+N, tap in row $(navy_row 0), tank in row $(navy_row 9), frame and squares $(frame_and_squares)"
tap=$(navy_row 0)
tank=$(navy_row 9)
offered() { shot_window && [ "$(square_at_panel)" != "$blank_panel" ]; }
square_at_panel() { crop_sum 64 64 $((X + 308)) $((top_y + 36)); }
blank_panel=$(convert -size 64x64 xc:'#F0F0F0' -depth 8 -depth 8 rgb:- | md5sum)
poll offered || fail "no piece offered after the first tick"
ok "new game: tap in row $tap, tank in row $tank, a piece offered"

# --- A drag from the panel onto row 3, column 4: the picture follows the pointer, and the
# piece is laid where the button is let go.
before=$(square 3 4)
xdotool mousemove $((X + 340)) $((top_y + 68)) mousedown 1
# The drag may take the pointer only after the first motion has gone by, on a busy machine;
# so every look moves the pointer again, a pixel either way, as a hand does.
nudge=0
changed() {
    nudge=$((1 - nudge))
    xdotool mousemove $((X + 20 + 64 * 4 + 32 + nudge)) $((top_y + 120 + 64 * 3 + 32))
    shot_window && [ "$(square 3 4)" != "$before" ]
}
poll changed || fail "the dragged picture does not follow the pointer"
# The pieces' walls are pure blue; the picture, half-transparent, never shows that colour,
# so a drop that is late or lost cannot pass for a laid piece.
walls_in() { has_colour 40 40 $((X + 20 + 64 * $2 + 12)) $((top_y + 120 + 64 * $1 + 12)) 0000FF; }
! walls_in 3 4 || fail "the dragged picture is not half-transparent"
xdotool mousemove $((X + 20 + 64 * 4 + 30)) $((top_y + 120 + 64 * 3 + 30))
xdotool mouseup 1
xdotool mousemove $((X + 700)) $((top_y + 600)) # the pointer off the square
laid() { shot_window && walls_in 3 4; }
poll laid || fail "the dropped piece does not show"
ok "a piece dragged onto the field"

# --- Save As through the real dialog, a full path typed and Return.
xdotool key ctrl+s
choose_in_dialog "Ctrl+S" "$work/game.rilv"
saved() { [ "$(stat -c %s "$work/game.rilv" 2>/dev/null)" = 336 ]; }
poll saved || fail "saved file of 336 bytes"
saved_tap=$(od -An -v -t d4 -w40 -j16 "$work/game.rilv" | awk '$1 == 6 { print NR - 1 }')
[ "$saved_tap" = "$tap" ] || fail "the file has the tap in row $saved_tap, the screen in $tap"
only_the_game "Save As"
ok "saved through the dialog"

# --- A loss: the water finds no way, a box, then an empty field.
xdotool key ctrl+w
lost_box=$(wait_dialog "Ctrl+W")
round_trip "$lost_box" "the lost game's message"
xdotool key Return
only_the_game "the lost game's message"
poll shows_no_tap || fail "the field was not cleared after the loss"
ok "lost and cleared"

# --- Open the saved game through the real dialog.
xdotool key ctrl+o
choose_in_dialog "Ctrl+O" "$work/game.rilv"
only_the_game "Open"
poll shows_tap_and_tank "$tap" "$tank" || fail "the loaded game shows the tap in row $(navy_row 0), not $tap"
ok "loaded through the dialog"

# --- A damaged file and a pipe are refused with a message; the game goes on.
head -c 10 "$work/game.rilv" >"$work/damaged.rilv"
mkfifo "$work/pipe.rilv"
for refused in damaged.rilv pipe.rilv; do
    xdotool key ctrl+o
    choose_in_dialog "Ctrl+O" "$work/$refused"
    wait_dialog "refusing $refused" "$file_dialog" >/dev/null
    xdotool key Return
    only_the_game "the message refusing $refused"
    poll shows_tap_and_tank "$tap" "$tank" || fail "refusing $refused changed the game"
done
ok "a damaged file and a pipe refused"

# --- A win: a laid path from the tap in row 2 to the tank in row 5.
winning_game "$work/win.rilv"
xdotool key ctrl+o
choose_in_dialog "Ctrl+O" "$work/win.rilv"
only_the_game "opening the winning game"
poll shows_tap_and_tank 2 5 || fail "the winning game does not show"
xdotool key ctrl+w
wait_dialog "the winning release" >/dev/null
xdotool key Return
only_the_game "the won level's message"
cleared_path() { shows_a_field && [ "$(square 2 1)" = "$(square 0 1)" ]; }
poll cleared_path || fail "no new field after the win"
ok "won, and the next level set up"

if [ "$manager" = openbox ]; then
    # --- Under openbox, with the keyboard alone: the arrows and Space lay a path of horizontal
    # pieces from the tap in row 0 to the tank in row 0, laying whatever is offered until it is
    # a horizontal one.
    # Level 1 ticks once a second, so a look at the screen fits between two ticks even on a
    # busy machine, and about 48 ticks of the 120 go by on average; a horizontal piece in row 7
    # shows what one looks like.
    kinds=()
    for i in $(seq 0 79); do kinds[i]=-1; done
    kinds[0]=6 kinds[9]=7 kinds[78]=0
    game_file "$work/keys.rilv" 2 0 1 0 "${kinds[@]}"
    # The new level's first piece is offered first: a piece still due would replace the one
    # the file offers at the first tick after the load.
    poll offered || fail "no piece offered on the level after the win"
    xdotool key ctrl+o
    choose_in_dialog "Ctrl+O" "$work/keys.rilv"
    only_the_game "opening the game for the keyboard"
    poll shows_tap_and_tank 0 0 || fail "the game for the keyboard does not show"
    inner() { crop_sum 48 48 $((X + $1 + 8)) $((top_y + $2 + 8)); }
    square_inner() { inner $((20 + 64 * $2)) $((120 + 64 * $1)); }
    panel_inner() { inner 308 36; }
    horizontal=$(square_inner 7 8)
    blank_inner=$(convert -size 48x48 xc:'#F0F0F0' -depth 8 -depth 8 rgb:- | md5sum)
    # What the panel shows once the clock has ticked after a lay is what Space lays: that tick
    # offers the next piece and draws it before the clock's new time shows.
    clock_face() { crop_sum 120 64 $((X + 660)) $((top_y + 36)); }
    ticked() { shot_window && [ "$(clock_face)" != "$face" ]; }
    laid_at() { shot_window && [ "$(square_inner "$1" "$2")" = "$panel" ]; }
    next_offer() {
        shot_window
        face=$(clock_face)
        poll ticked || fail "the clock stands"
        panel=$(panel_inner)
        [ "$panel" != "$blank_inner" ] || fail "no piece offered after a tick"
    }
    # Until the horizontal piece is offered, each offer is laid on the first square still
    # wanting one, to have the next offered. Once it is, Space lays it on every square that
    # wants one before the next tick: after a lay the panel is empty, and Space lays the last
    # offered piece again, as a drop from the empty panel does.
    cursor_column=1
    go_to() {
        while [ "$cursor_column" -lt "$1" ]; do xdotool key Right; cursor_column=$((cursor_column + 1)); done
        while [ "$cursor_column" -gt "$1" ]; do xdotool key Left; cursor_column=$((cursor_column - 1)); done
    }
    wanting() {
        local c
        for c in 1 2 3 4 5 6 7 8; do [ "$(square_inner 0 "$c")" = "$horizontal" ] || echo "$c"; done
    }
    for round in $(seq 1 10); do
        shot_window
        want=$(wanting)
        [ -n "$want" ] || break
        [ "$round" -lt 10 ] || fail "columns $(echo $want) still want a horizontal piece"
        for try in $(seq 1 61); do
            [ "$try" -le 60 ] || fail "no horizontal piece offered in 60 ticks"
            next_offer
            [ "$panel" = "$horizontal" ] && break
            go_to "${want%%$'\n'*}"
            xdotool key space
            poll laid_at 0 "$cursor_column" || fail "Space laid nothing in column $cursor_column"
        done
        last=$(square_inner 0 "${want##*$'\n'}")
        for c in $want; do
            go_to "$c"
            xdotool key space
        done
        # Once the last lay shows, the next round looks again: a tick during the keys may
        # have offered another piece for the last squares. The same piece again shows no
        # change, hence no failure here.
        shown() { shot_window && [ "$(square_inner 0 "$cursor_column")" != "$last" ]; }
        poll_for 3 shown || true
    done
    go_to 8
    cursor_ring=$(pixels $((X + 20 + 64 * 8 + 32)) $((top_y + 120 + 3)) $((X + 20 + 64 * 8 + 32)) $((top_y + 120 + 5)))
    [ "$cursor_ring" = "000000 FFD600" ] || fail "the cursor on column 8 shows as $cursor_ring"
    # RILVO_SHOTS=DIR keeps the picture of the laid path (docs/keyboard.png comes from it).
    [ -z "${RILVO_SHOTS:-}" ] || cp "$work/shot.png" "$RILVO_SHOTS/keyboard.png"
    xdotool key ctrl+w
    wait_dialog "the release after the keyboard's path" >/dev/null
    xdotool key Return
    only_the_game "the level won with the keyboard"
    poll shows_a_field || fail "no new field after the keyboard's win"
    ok "a level won with the arrows and Space"

    # A loss, with the keyboard as well: one piece laid, and the water let run.
    next_offer
    xdotool key Down space
    poll laid_at 1 8 || fail "Space laid nothing on the next level"
    xdotool key ctrl+w
    wait_dialog "the release of a lost level" >/dev/null
    xdotool key Return
    only_the_game "the level lost with the keyboard"
    poll shows_no_tap || fail "the field was not cleared after the keyboard's loss"
    ok "a level lost with the keyboard"
    xdotool key ctrl+n
    poll shows_a_field || fail "no new game after the keyboard's loss"
fi

# --- Save As onto an existing file: Qt asks before replacing it, and the answer Yes saves.
cp "$work/game.rilv" "$work/old.rilv"
xdotool key ctrl+s
choose_in_dialog "Ctrl+S" "$work/game.rilv"
wait_dialog "the question before replacing" "$file_dialog" >/dev/null
xdotool key shift+Tab Return # from No to Yes
replaced() { ! cmp -s "$work/game.rilv" "$work/old.rilv"; }
poll replaced || fail "the existing file was not replaced"
only_the_game "replacing a file"
[ "$(stat -c %s "$work/game.rilv")" = 336 ] || fail "the replaced file is not 336 bytes"
ok "an existing file replaced after the question"

# --- A resize keeps the field, and the shortcuts still reach the game.
xdotool windowsize "$wid" 900 780
resized() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH $HEIGHT" = "900 780" ] && shot_window && top_y=$(client_top 2>/dev/null) &&
        [ "$(pixel $((X + 596)) $((top_y + 300)))" = 000000 ]
}
poll resized || fail "the field after a resize"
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
