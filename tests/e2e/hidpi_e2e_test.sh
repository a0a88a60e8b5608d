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
    exit 1
}

# A screen that holds the window at twice its size.
start_xvfb 2560x1600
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
    # The compositor places the window: its client area is found by the field's frame.
    origin() { shot && origin=$(/usr/bin/python3 "$here/field_origin.py" "$work/shot.png" "$scale" 2>/dev/null); }
    poll 20 origin || fail "no field on screen"
    read -r X Y <<<"$origin"
    menu=0
else
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$rilvo" >"$work/rilvo.log" 2>&1 &
    game_pid=$!
    find_window || fail "no window"
    first_frame() { shot && [ "$(pixel $((X + 10)) $((Y + 10)))" != 000000 ]; }
    poll 10 first_frame || fail "no first frame"

    # Centred: what is left of the screen is split evenly, to a device pixel of rounding.
    centred() {
        local x y w h
        read -r x y w h <<<"$(outer_geometry "$(top_window "$1")")"
        [ $((2 * x - (2560 - w))) -ge -2 ] && [ $((2 * x - (2560 - w))) -le 2 ] &&
            [ $((2 * y - (1600 - h))) -ge -2 ] && [ $((2 * y - (1600 - h))) -le 2 ] ||
            fail "$2 at $x,$y, $w x $h on a screen of 2560 x 1600"
        echo "ok: $2 centred at $x,$y, $w x $h"
    }
    centred "$wid" "the window"
    xdotool key ctrl+a
    about=""
    other() { about=$(xdotool search --onlyvisible --class rilvo | grep -vx "$wid" | head -n 1) && [ -n "$about" ]; }
    poll 10 other || fail "no About box"
    centred "$about" "About"
    xdotool key Return
    gone() { ! xdotool search --onlyvisible --class rilvo | grep -vqx "$wid"; }
    poll 5 gone || fail "About stays"

    # The client window's own corner on the root, as the X server has it.
    X=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { print $NF }')
    Y=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ { print $NF }')
    # The field's top line is the first run of 5 logical pixels of black below the tool bar.
    frame_row() {
        convert "$work/shot.png" -crop "1x500+$(awk -v x="$X" -v s="$scale" 'BEGIN { printf "%d", x + 450 * s }')+$Y" txt:- |
            awk -F'[,:]' -v need="$(awk -v s="$scale" 'BEGIN { printf "%d", 4 * s }')" '
                /#000000/ { if (run == 0) first = $2; if (++run >= need) { print first; exit } next }
                { run = 0 }'
    }
    shot
    menu=$(awk -v r="$(frame_row)" -v s="$scale" 'BEGIN { printf "%d", (r + 0.5) / s - 117.5 + 0.5 }')
fi

# Drops at the field's left and right edges and at a square's edge, each on a new game
# once it offers a piece. X, Y and menu place the client area, of which the field's frame
# holds the top. The drop goes to the middle of row 2, clear of any rounding in y.
xdotool key ctrl+n
device() { awk -v o="$1" -v s="$scale" -v l="$2" 'BEGIN { printf "%d", o + l * s }'; }
row_y=$(device "$Y" $((menu + 120 + 64 * 2 + 32)))
blank=$(convert -size "$(device 0 40)x$(device 0 40)" xc:'#F0F0F0' -depth 8 -depth 8 rgb:- | md5sum)
offered() { shot && [ "$(convert "$work/shot.png" -crop "$(device 0 40)x$(device 0 40)+$(device "$X" 320)+$(device "$Y" $((menu + 48)))" -depth 8 rgb:- | md5sum)" != "$blank" ]; }
# The columns of row 2 whose middle (40 logical pixels square) is not plain face, read from
# the screenshot in one go. Plain is one grey throughout (its least and greatest values are
# the same): ImageMagick 7 counts colours (%k) ten times slower than 6, and a look that takes
# seconds would leave a poll no time for a second one.
laid_columns() {
    local c crops=() found=""
    for c in 1 2 3 4 5 6 7 8; do
        crops+=("(" +clone -crop "$(device 0 40)x$(device 0 40)+$(device "$X" $((20 + 64 * c + 12)))+$(device "$Y" $((menu + 120 + 64 * 2 + 12)))"
            +repage -format "$c %[min] %[max] %[hex:p{0,0}]\n" -write info:- +delete ")")
    done
    found=$(convert "$work/shot.png" "${crops[@]}" null: | awk '$2 != $3 || $4 != "F0F0F0" { printf "%s", $1 }')
    echo "${found:-none}"
}
# device pixel offsets from the client's left, and the column that must take the drop
if [ "$scale" = 2 ]; then
    cases="169:none 170:1 295:1 1191:8 1192:none" # 84.5 85 147.5 595.5 596
else
    cases="127:none 128:1 221:1 893:8 894:none" # 84.67 85.33 147.33 595.33 596
fi
for case in $cases; do
    at=${case%%:*}
    want=${case##*:}
    xdotool key ctrl+n
    poll 5 offered || fail "no piece offered"
    xdotool mousemove "$(device "$X" 340)" "$(device "$Y" $((menu + 68)))" mousedown 1
    xdotool mousemove $((X + at + 3)) "$row_y"
    xdotool mousemove $((X + at)) "$row_y"
    # The drag is under way: its picture covers the square by the edge.
    dragging() { shot && [ "$(laid_columns)" != none ]; }
    poll 5 dragging || fail "no drag picture by device pixel $at"
    # The pointer goes on at once, as a hand does; where weston draws it, it would also cover
    # the squares that are read.
    xdotool mouseup 1 mousemove "$(device "$X" 700)" "$(device "$Y" $((menu + 10)))"
    # The game lays the piece and hands weston the frame within milliseconds of the release;
    # weston shows it up to a fifth of a second later on a busy machine, so a first look may
    # still see the drag, and the next one may come only a second or two later there.
    settled() { shot && [ "$(laid_columns)" = "$want" ]; }
    poll 10 settled || fail "a drop on device pixel $at of the client area laid in column(s) $(laid_columns), not $want"
    echo "ok: device pixel $at: $want"
done
echo "passed"
