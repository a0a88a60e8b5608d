#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game at a scale (1.5 or 2): under openbox the window and the About box are centred
# to the device pixel; there and as a native Wayland client of weston, a drop takes the
# logical pixel that holds the pointer, rounded down, at the field's edges:
# hidpi_e2e_test.sh RILVO SCALE [wayland]
set -euo pipefail
rilvo=$(realpath "$1")
scale=$2
platform=${3:-xcb}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../../scripts/xvfb.sh"
trap stop_session EXIT
fail() {
    echo "FAIL (scale $scale, $platform): $*" >&2
    sed "s/^/  rilvo: /" "$work/rilvo.log" 2>/dev/null | tail -n 40 >&2
    exit 1
}

# A screen that holds the window at twice its size; the game tells its state on an
# accessibility bus of its own.
start_xvfb 2560x1600
start_a11y_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
if [ "$platform" = wayland ]; then
    # weston scales outputs by whole numbers; 1.5 is Qt's own scaling of a plain output.
    if [ "$scale" = 2 ]; then
        start_weston 1250 790 2
    else
        start_weston 2500 1580
        export QT_SCALE_FACTOR=$scale
    fi
    QT_QPA_PLATFORM=wayland "$rilvo" >"$work/rilvo.log" 2>&1 &
    game_pid=$!
    # The compositor places the window: its client area is found by the field's frame, on
    # the whole screen.
    origin() { shot && origin=$(/usr/bin/python3 "$here/field_origin.py" "$work/shot.png" "$scale" 2>/dev/null); }
    poll origin || fail "no field on screen"
    read -r X Y <<<"$origin"
    menu=0
else
    start_openbox
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$rilvo" >"$work/rilvo.log" 2>&1 &
    game_pid=$!
    find_window || fail "no window"
    first_frame() { shot_window && [ "$(pixel $((X + 10)) $((Y + 10)))" != 000000 ]; }
    poll first_frame || fail "no first frame"

    # Centred: what is left of the screen is split evenly, to a device pixel of rounding. A box
    # that the window manager framed late is centred again once it is on screen.
    centred_now() {
        read -r x y w h <<<"$(outer_geometry "$(top_window "$1")")"
        [ $((2 * x - (2560 - w))) -ge -2 ] && [ $((2 * x - (2560 - w))) -le 2 ] &&
            [ $((2 * y - (1600 - h))) -ge -2 ] && [ $((2 * y - (1600 - h))) -le 2 ]
    }
    centred() {
        local x y w h
        poll centred_now "$1" || fail "$2 at $x,$y, $w x $h on a screen of 2560 x 1600"
        echo "ok: $2 centred at $x,$y, $w x $h"
    }
    centred "$wid" "the window"
    xdotool key ctrl+a
    about=""
    other() { about=$(other_game_window); }
    poll other || fail "no About box"
    centred "$about" "About"
    xdotool key Return
    gone() { ! other_game_window >/dev/null; }
    poll gone || fail "About stays"

    # The client window's own corner on the root, as the X server has it.
    X=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { print $NF }')
    Y=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ { print $NF }')
    # The field's top line is the first run of 5 logical pixels of black below the tool bar.
    frame_row() {
        crop_text 1 500 "$(awk -v x="$X" -v s="$scale" 'BEGIN { printf "%d", x + 450 * s }')" "$Y" |
            awk -F'[,:]' -v need="$(awk -v s="$scale" 'BEGIN { printf "%d", 4 * s }')" '
                /#000000/ { if (run == 0) first = $2; if (++run >= need) { print first; exit } next }
                { run = 0 }'
    }
    shot_window
    menu=$(awk -v r="$(frame_row)" -v s="$scale" 'BEGIN { printf "%d", (r + 0.5) / s - 117.5 + 0.5 }')
fi

# Drops at the field's left and right edges and at a square's edge. X, Y and menu place the
# client area, of which the field's frame holds the top. Each case tells the two states apart:
# the picture that follows the pointer alone would show another answer.
# device pixel offsets from the client's left, and the column that must take the drop
if [ "$scale" = 2 ]; then
    cases="169:none 170:1 295:1 1191:8 1192:none" # 84.5 85 147.5 595.5 596
else
    cases="127:none 128:1 221:1 893:8 894:none" # 84.67 85.33 147.33 595.33 596
fi
# Debian's own Python, which has pyatspi, whatever else the PATH holds.
/usr/bin/python3 -B "$here/drops.py" "$scale" "$X" "$Y" "$menu" $cases || fail "the drops"
echo "passed"
