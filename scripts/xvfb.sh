# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shell helpers for running the game under Xvfb; source this file, then: trap stop_session EXIT
# Needs $work, a scratch folder; the game's pid goes in game_pid.

# How long any wait for an expected state may take, in seconds: the one limit of the tests
# (the Python checks read it too). A loaded machine is slow, not wrong, so it is generous; a
# state that never comes still fails.
export RILVO_E2E_WAIT=${RILVO_E2E_WAIT:-90}
xvfb_pid=""
wm_pid=""
game_pid=""
bus_pid=""
launcher_pid=""
weston_pid=""

# Ends the game, the window manager, the buses and Xvfb, and removes $work.
stop_session() {
    local pid
    for pid in "$game_pid" "$weston_pid" "$wm_pid" "$launcher_pid" "$bus_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    rm -rf "$work"
}

# Starts a session bus of the caller's own and the accessibility bus on it, as a desktop
# has them, and exports DBUS_SESSION_BUS_ADDRESS.
start_a11y_bus() {
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus.address" 4>"$work/bus.pid"
    bus_pid=$(cat "$work/bus.pid")
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y-bus.log" 2>&1 &
    launcher_pid=$!
}

# Starts Xvfb on a free display, exports DISPLAY and sets xvfb_pid: start_xvfb [WIDTHxHEIGHT]
# Without -noreset the server resets whenever its last client leaves, as a helper that has
# only looked at the root does, and a client that connects meanwhile is refused.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$work/display")"
}

# Starts openbox, as a player's desktop has a window manager, and waits until it manages.
start_openbox() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
    poll manages && return 0
    echo "openbox did not start: $(cat "$work/openbox.log")" >&2
    return 1
}

# Starts weston in a window of the X server, so that the game runs as a native Wayland client
# whose frames Qt draws itself, and exports WAYLAND_DISPLAY: start_weston [WIDTH HEIGHT [SCALE]],
# the size in logical pixels and a whole scale.
start_weston() {
    export XDG_RUNTIME_DIR="$work/xdg"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY=wayland-rilvo
    # Without its fading, weston hands the keys back at once when a box closes, not a second
    # later; keys sent meanwhile would be lost.
    printf '[shell]\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\nanimation=none\n' \
        >"$work/weston.ini"
    weston --backend=x11-backend.so --use-pixman --width="${1:-1024}" --height="${2:-768}" --scale="${3:-1}" \
        --socket="$WAYLAND_DISPLAY" --idle-time=0 --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    # Under the sanitizers: Mesa's driver, which EGL loads and unloads again as a Wayland
    # client starts, keeps some memory, and only the slow unwinder's whole stack can name the
    # library that asked for it.
    [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
    listens() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; }
    # The keys go to weston's window wherever the pointer stands.
    # The pointer then leaves weston's window for the screen's last pixel, so that weston
    # sees it enter with the test's first move: a window mapped under the pointer may miss
    # that entry, and weston then gives its clients no pointer at all.
    if poll listens && weston_window=$(timeout "$RILVO_E2E_WAIT" xdotool search --sync --class "Weston Compositor" | head -n 1) &&
        xdotool windowfocus "$weston_window" &&
        xdotool mousemove $(xdotool getdisplaygeometry | awk '{ print $1 - 1, $2 - 1 }'); then
        return 0
    fi
    echo "weston did not start: $(tail -n 5 "$work/weston.log")" >&2
    return 1
}

# Prints the window of the root that holds the given one: the window manager's frame, or the
# window itself where there is no window manager. Ids are printed as 0x..., as xev does.
top_window() {
    local w root parent
    w=$(printf '0x%x' "$1")
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    for _ in 1 2 3 4 5; do
        parent=$(xwininfo -tree -id "$w" | awk '/Parent window id:/ { print $4 }')
        [ "$parent" = "$root" ] && break
        w=$parent
    done
    echo "$w"
}

# Prints "X Y WIDTH HEIGHT" of a window on the screen, borders included.
outer_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# Writes a saved game: game_file FILE MINUTES SECONDS LEVEL OFFERED, then the 80 square kinds
# row by row, as 84 little-endian 32-bit fields.
game_file() {
    local file=$1 out="" v
    shift
    for v in "$@"; do
        v=$((v & 0xffffffff))
        out+=$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) \
            $(((v >> 16) & 255)) $(((v >> 24) & 255)))
    done
    printf "$out" >"$file"
}

# Writes a game at level 1 with 1:30 left whose laid pieces lead the water from the tap in
# row 2 to the tank in row 5, and a few stray pieces: winning_game FILE
winning_game() {
    local -a kinds
    local i
    for i in $(seq 0 79); do kinds[i]=-1; done
    put() { kinds[$1 * 10 + $2]=$3; }
    put 2 0 6; put 5 9 7
    put 2 1 0; put 2 2 0; put 2 3 3; put 3 3 1; put 4 3 4; put 4 4 0; put 4 5 0; put 4 6 3
    put 5 6 4; put 5 7 0; put 5 8 0
    put 0 5 1; put 6 2 5; put 7 7 2; put 1 7 0; put 7 1 4
    game_file "$1" 1 30 1 3 "${kinds[@]}"
}

# Polls a check until it holds, for at most RILVO_E2E_WAIT seconds: poll CMD...
# Never a fixed sleep: the check runs again at once after each try that fails. A number
# before the command, as older callers give, is their own limit instead.
poll() {
    if [[ "$1" =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
        poll_for "$@"
    else
        poll_for "$RILVO_E2E_WAIT" "$@"
    fi
}
# The same for a wait whose length is itself what is wanted: poll_for SECONDS CMD...
poll_for() {
    local deadline=$(($(date +%s%N) + ${1%.*} * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

# Takes a screenshot of the whole screen, or of a part of it: shot [X Y WIDTH HEIGHT]. The
# helpers below read it, in screen coordinates, without taking another. Compressed little:
# each look is decoded again by every crop.
shot() {
    local x=${1:-0} y=${2:-0}
    if [ $# -ge 4 ]; then
        import -window root -crop "${3}x${4}+$x+$y" +repage -depth 8 -define png:compression-level=1 "$work/shot.png"
    else
        import -window root -depth 8 -define png:compression-level=1 "$work/shot.png"
        x=0 y=0
    fi
    shot_x=$x shot_y=$y
}
# The same of the game's window alone (X, Y, WIDTH and HEIGHT, as find_window sets them):
# reading the whole of a large screen at each try costs seconds on a loaded machine.
shot_window() { shot "$X" "$Y" "$WIDTH" "$HEIGHT"; }
# Prints the colours of the screenshot at the given points, in hex, one line: pixels X Y X Y...
pixels() {
    local format=""
    while [ $# -ge 2 ]; do
        format+="%[hex:p{$(($1 - shot_x)),$(($2 - shot_y))}] "
        shift 2
    done
    convert "$work/shot.png" -format "${format% }\n" info:
}
pixel() { pixels "$1" "$2"; }
# Prints a sum of the pixels of a rectangle of the screenshot: crop_sum WIDTH HEIGHT X Y
crop_sum() {
    convert "$work/shot.png" -crop "${1}x${2}+$(($3 - shot_x))+$(($4 - shot_y))" -depth 8 rgb:- | md5sum
}
# Holds when a rectangle of the screenshot has a pixel of the colour: has_colour W H X Y RRGGBB
has_colour() {
    convert "$work/shot.png" -crop "${1}x${2}+$(($3 - shot_x))+$(($4 - shot_y))" -unique-colors -depth 8 txt:- |
        grep -qi "#$5\b"
}
# Prints the pixels of a rectangle of the screenshot as text, one a line: crop_text W H X Y
crop_text() { convert "$work/shot.png" -crop "${1}x${2}+$(($3 - shot_x))+$(($4 - shot_y))" txt:-; }

# Waits for the game's window, focuses it and sets X, Y (its top-left corner) and wid.
# Windows are found by their class: xdotool cannot match a Cyrillic title in the C locale.
find_window() {
    wid=$(timeout "$RILVO_E2E_WAIT" xdotool search --sync --onlyvisible --class rilvo | head -n 1)
    [ -n "$wid" ] || { echo "no game window" >&2; return 1; }
    poll xdotool windowfocus --sync "$wid" 2>/dev/null
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# Prints the game's other visible window (a dialog), if there is one now; find_dialog waits
# for one.
other_game_window() {
    local w
    for w in $(xdotool search --onlyvisible --class rilvo 2>/dev/null); do
        [ "$w" != "$wid" ] && { echo "$w"; return 0; }
    done
    return 1
}
find_dialog() { poll other_game_window || { echo "no dialog" >&2; return 1; }; other_game_window; }

# Prints the screen row of the client area's top: the frame's top line covers rows 118 to 122.
# Reads the screenshot already taken. The line is five black rows between rows that are not:
# a window mapped but not yet painted is black all over, and has no such line.
client_top() {
    local row
    row=$(crop_text 1 200 $((X + 300)) "$Y" |
        awk -F'[,:]' '{ black[$2] = /#000000/ } END {
            for (r = 1; r + 5 < 200; r++)
                if (!black[r - 1] && black[r] && black[r + 1] && black[r + 2] && black[r + 3] && black[r + 4] &&
                    !black[r + 5]) { print r; exit }
        }')
    [ -n "$row" ] || { echo "no frame on screen" >&2; return 1; }
    echo $((Y + row - 118))
}
