#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game as a native Wayland client of weston, whose frames Qt draws itself: every box
# has a title bar with a close button only, which closes it; its title moves it; the keys
# work after every box, and Ctrl+E ends the game with 0. wayland_e2e_test.sh RILVO
set -euo pipefail
rilvo=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../../scripts/xvfb.sh"
trap stop_session EXIT

fail() {
    echo "FAIL: $*" >&2
    sed "s/^/  rilvo: /" "$work/rilvo.log" | tail -n 40 >&2
    exit 1
}

start_xvfb 1280x1024
start_weston 1024 768
QT_QPA_PLATFORM=wayland "$rilvo" >"$work/rilvo.log" 2>&1 &
game_pid=$!

# The boxes on screen, one line each: X Y WIDTH HEIGHT BUTTONS.
scan_boxes() { shot && boxes=$(/usr/bin/python3 "$here/box_frames.py" "$work/shot.png"); }
# The same with the pointer aside, where it hides no frame.
read_boxes() { xdotool mousemove 1200 1000 && scan_boxes; }
has_box() { read_boxes && [ -n "$boxes" ]; }
no_box() { read_boxes && [ -z "$boxes" ]; }
about_shows() { xdotool key ctrl+a && has_box; }

poll about_shows || fail "Ctrl+A shows no box in a frame of the game's own"
set -- $boxes
[ "$3x$4" = 304x276 ] || fail "the About box is $3x$4, not 304x276"
[ "$5" = close ] || fail "the About box's title bar has more than close: $5"

# Its title moves it, as the toolkit's own title would.
x=$1 y=$2
xdotool mousemove $((x + 60)) $((y + 15)) mousedown 1
moved() {
    xdotool mousemove $((x + 100 + RANDOM % 2)) $((y + 45)) mousemove $((x + 100)) $((y + 45))
    scan_boxes && [ "${boxes%% *}" = $((x + 40)) ]
}
poll moved || fail "the About box did not follow its title: $boxes (was at $x $y)"
xdotool mouseup 1
read -r x y _ <<<"$boxes"
xdotool mousemove $((x + 304 - 17)) $((y + 15)) click 1
poll no_box || fail "the close button left the About box open: $boxes"

# The keys still work: Return closes the box they bring back.
poll about_shows || fail "after the close button, Ctrl+A shows no box"
xdotool key Return
poll no_box || fail "Return left the About box open"

# A message box: the loss after a new game's water runs at once.
xdotool key ctrl+n ctrl+w
poll has_box || fail "no box after the water ran"
set -- $boxes
[ "$3x$4" != 304x276 ] || fail "the About box came instead of the loss box"
[ "$5" = close ] || fail "the loss box's title bar has more than close: $5"
xdotool key Return
poll no_box || fail "Return left the loss box open"
poll about_shows || fail "after the loss box, Ctrl+A shows no box"
xdotool key Escape
poll no_box || fail "Escape left the About box open"

# Ctrl+E ends it with 0: under the sanitizers, no leak of the game's own either.
xdotool key ctrl+e
code=0
timeout "$RILVO_E2E_WAIT" tail --pid="$game_pid" -f /dev/null || fail "Ctrl+E did not end the game"
wait "$game_pid" || code=$?
game_pid=""
[ "$code" = 0 ] || fail "exit code $code"
echo "passed"
