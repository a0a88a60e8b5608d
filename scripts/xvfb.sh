# Shell helpers for running the game under Xvfb; source this file, then: trap stop_session EXIT
# Needs $work, a scratch folder; the game's pid goes in game_pid.
xvfb_pid=""
game_pid=""

# Ends the game and Xvfb and removes $work.
stop_session() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}

# Starts Xvfb on a free display, exports DISPLAY and sets xvfb_pid.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$work/display")"
}

shot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info:; }

# Waits for the game's window, focuses it and sets X, Y (its top-left corner) and wid.
# Windows are found by their class: xdotool cannot match a Cyrillic title in the C locale.
find_window() {
    wid=$(timeout 20 xdotool search --sync --onlyvisible --class rilvo | head -n 1)
    [ -n "$wid" ] || { echo "no game window" >&2; return 1; }
    sleep 0.5
    xdotool windowfocus --sync "$wid"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# Prints the game's other visible window (a dialog), once there is one.
find_dialog() {
    local w
    for _ in $(seq 100); do
        for w in $(xdotool search --onlyvisible --class rilvo); do
            [ "$w" != "$wid" ] && { echo "$w"; return; }
        done
        sleep 0.1
    done
    echo "no dialog" >&2
    return 1
}

# Prints the screen row of the client area's top: the frame's top line covers rows 118 to 122.
client_top() {
    local y
    shot
    for y in $(seq "$Y" $((Y + 200))); do
        if [ "$(pixel $((X + 300)) "$y")" = "000000" ]; then
            echo $((y - 118))
            return
        fi
    done
    echo "no frame on screen" >&2
    return 1
}
