#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a few keys under Debian's Orca screen reader, on Xvfb with a private accessibility
# bus, and prints what Orca would say (its debug file): ./scripts/orca-check.sh [RILVO]
# Not part of the suite: Orca is a large install and speaks at its own pace.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
rilvo=$(realpath "${1:-$here/build/rilvo}")
"$here/scripts/deps.sh" play test orca
work=$(mktemp -d)
source "$here/scripts/xvfb.sh"
cleanup() {
    [ -z "${orca_pid:-}" ] || kill "$orca_pid" 2>/dev/null || true
    stop_session
}
trap cleanup EXIT
start_xvfb
start_a11y_bus
XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
orca --replace --disable braille --disable braille-monitor --debug-file="$work/orca.txt" >/dev/null 2>&1 &
orca_pid=$!
spoken() {
    local n
    n=$(grep -c "SPEECH OUTPUT" "$work/orca.txt" 2>/dev/null) || true
    echo "${n:-0}"
}
orca_up() { [ -s "$work/orca.txt" ]; }
poll orca_up || { echo "Orca did not start" >&2; exit 1; }
"$rilvo" >/dev/null 2>&1 &
game_pid=$!
find_window
# Each key, then until Orca has said something more, or two seconds.
say() {
    local before
    before=$(spoken)
    xdotool key "$1"
    more() { [ "$(spoken)" -gt "$before" ]; }
    poll_for 2 more || true
    sleep 0.5 # the rest of what the key made Orca say
}
say ctrl+n
for key in Right Right Down space Left; do say "$key"; done
grep "SPEECH OUTPUT" "$work/orca.txt" | sed "s/^.*SPEECH OUTPUT: //; s/{'established.*//"
