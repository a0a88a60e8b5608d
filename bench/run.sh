#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the figures of the benchmarks: ./bench/run.sh
#  - the cost of one full paint of the field (fill, frame, grid and 80 pieces) at scale 1 and 2,
#    and of the window's whole Repaint, offscreen;
#  - start-up to the first painted frame and peak memory of the game's window under Xvfb,
#    against a bare Qt window of the same size with a menu bar, as ratios;
#  - CPU time over 10 s with no game and over 10 s of a running game;
#  - a winning release through a full row (576 steps) against its nominal 576 ms,
#    offscreen and under Xvfb, median of several runs;
#  - with the accessibility bus on and a listener for the game's events, as a screen reader
#    has: start-up and CPU time per tick (a new game's start left out) against the same with
#    accessibility off, and the accessibility events of a new game and its first ten seconds;
#  - under openbox: the time until the game's window stands on screen at its final place and
#    size, against the time until a bare Qt window is on screen, and how many outer
#    geometries the game's window had from then on (one is the goal).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/lib.sh"
build="$here/build-bench"
# The figures are taken on an X server of their own, the end-to-end tests' (session.py):
# the script runs again inside it.
session=(/usr/bin/python3 -B "$here/tests/e2e/session.py")
if [ -z "${RILVO_BENCH_SESSION:-}" ]; then
    "$here/scripts/deps.sh" play test
    (cd "$here" && cmake --preset bench >/dev/null && cmake --build --preset bench -j"${JOBS:-$(nproc)}" >/dev/null)
    RILVO_BENCH_SESSION=1 exec "${session[@]}" -- bash "$0" "$@"
fi
export probe="$build/bench/rilvo_probe"
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export xdisplay=$DISPLAY

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
value() { awk -v k="$1" '$1 == k { print $2 }'; }

echo "== Painting the field (offscreen)"
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale "$build/bench/repaint_bench" --benchmark_min_time=1 2>/dev/null |
        awk -v s="$scale" '/^BM_FullFieldPaint\/'"$scale"' / { printf "full field paint, scale %s: %.1f us\n", s, $2 }
                           /^BM_WindowRepaint / { printf "window Repaint with the push to screen, scale %s: %.1f us\n", s, $2 }'
done

echo "== Start-up under Xvfb (median of 15 runs each, taken in turns)"
first_frame() { # mode -> "milliseconds peak_kib"
    local start out
    start=$(date +%s%N)
    out=$(DISPLAY=$xdisplay QT_QPA_PLATFORM=xcb "$probe" "$1" 2>/dev/null)
    echo "$(( ($(echo "$out" | value first_frame_ns) - start) / 1000 ))" "$(echo "$out" | value peak_kib)"
}
for _ in $(seq 15); do
    for mode in first-frame bare-first-frame; do first_frame "$mode" >> "$work/$mode"; done
done
game_us=$(cut -d' ' -f1 "$work/first-frame" | median)
bare_us=$(cut -d' ' -f1 "$work/bare-first-frame" | median)
game_kib=$(cut -d' ' -f2 "$work/first-frame" | median)
bare_kib=$(cut -d' ' -f2 "$work/bare-first-frame" | median)
awk -v g="$game_us" -v b="$bare_us" 'BEGIN { printf "first frame: rilvo %.1f ms, bare window %.1f ms, ratio %.2f (goal 1.20 or less)\n", g / 1000, b / 1000, g / b }'
awk -v g="$game_kib" -v b="$bare_kib" 'BEGIN { printf "peak memory: rilvo %.1f MiB, bare window %.1f MiB, ratio %.2f (goal 1.15 or less)\n", g / 1024, b / 1024, g / b }'

echo "== CPU time under Xvfb"
idle=$(DISPLAY=$xdisplay QT_QPA_PLATFORM=xcb "$probe" cpu 10 2>/dev/null | value cpu_seconds)
playing=$(DISPLAY=$xdisplay QT_QPA_PLATFORM=xcb "$probe" cpu 10 game 2>/dev/null | value cpu_seconds)
awk -v i="$idle" -v p="$playing" 'BEGIN {
    printf "no game, 10 s: %.1f ms of CPU (goal: none)\n", i * 1000
    printf "running game, 10 s: %.1f ms of CPU, %.3f ms per tick (goal: under 1 ms)\n", p * 1000, p * 100 }'

echo "== With the accessibility bus on and a listener, as a screen reader (medians, taken in turns)"
# A session bus and the accessibility bus of the benchmark's own, with a reader that listens
# for what a screen reader listens for. The runs without accessibility have the same buses.
cat >"$work/listener.py" <<'EOF'
import pyatspi
events = ["focus:", "object:property-change:accessible-name", "object:state-changed:focused", "object:text-changed"]
pyatspi.Registry.registerEventListener(lambda e: None, *events)
pyatspi.Registry.start()
EOF
export -f first_frame value
"${session[@]}" --here --a11y -- bash -c '
set -euo pipefail
/usr/bin/python3 "$work/listener.py" >/dev/null 2>&1 &
listener_pid=$!
sleep 1 # the listener registers with the bus before the runs
for _ in $(seq 9); do
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 first_frame first-frame >> "$work/a11y-first-frame"
    first_frame first-frame >> "$work/plain-first-frame"
done
# The ticks alone: the events of a new game are told once, not at each tick.
tick() { DISPLAY=$xdisplay QT_QPA_PLATFORM=xcb "$probe" cpu 10 ticks 2>/dev/null | value cpu_seconds; }
for _ in 1 2 3 4 5; do
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 tick >> "$work/a11y-tick"
    tick >> "$work/plain-tick"
done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 DISPLAY=$xdisplay QT_QPA_PLATFORM=xcb "$probe" a11y-events 10 2>/dev/null >"$work/a11y-events"
kill "$listener_pid"
'
a11y_us=$(cut -d' ' -f1 "$work/a11y-first-frame" | median)
plain_us=$(cut -d' ' -f1 "$work/plain-first-frame" | median)
a11y_tick=$(median <"$work/a11y-tick")
plain_tick=$(median <"$work/plain-tick")
awk -v a="$a11y_us" -v g="$plain_us" 'BEGIN { printf "first frame (9 runs each): %.1f ms with accessibility, %.1f ms without, ratio %.2f (goal 1.20 or less)\n", a / 1000, g / 1000, a / g }'
awk -v a="$a11y_tick" -v p="$plain_tick" 'BEGIN { printf "running game, its ticks (5 runs of 10 s each): %.3f ms of CPU per tick with accessibility, %.3f ms without, ratio %.2f (goal 1.20 or less)\n", a * 100, p * 100, a / p }'
echo "accessibility events of a new game and its first 10 s, how many, of what kind, about what:"
sed -n 's/^event /    /p' "$work/a11y-events"

echo "== Water release through a full row, 576 steps (median of 7 runs)"
for platform in offscreen xcb; do
    ms=$(DISPLAY=$xdisplay QT_QPA_PLATFORM=$platform "$probe" release 7 2>/dev/null | value release_ms | median)
    awk -v p="$platform" -v m="$ms" 'BEGIN { printf "%s: %.1f ms, ratio %.3f to 576 ms (goal 1.05 or less)\n", p, m, m / 576 }'
done

echo "== Start-up under openbox (median of 15 runs each, taken in turns)"
placed() { # mode -> "milliseconds geometries geometry..."
    local start out
    start=$(date +%s%N)
    out=$(DISPLAY=$xdisplay QT_QPA_PLATFORM=xcb "$probe" "$1" 2>/dev/null)
    echo "$(( ($(echo "$out" | value shown_ns) - start) / 1000 ))" "$(echo "$out" | value geometries)" \
        "$(echo "$out" | awk '$1 == "geometry" { printf "%s %s;", $2, $3 }')"
}
export -f placed
"${session[@]}" --here --openbox -- bash -c '
for _ in $(seq 15); do
    for mode in placed bare-placed; do placed "$mode" >> "$work/$mode"; done
done'
game_us=$(cut -d' ' -f1 "$work/placed" | median)
bare_us=$(cut -d' ' -f1 "$work/bare-placed" | median)
most=$(cut -d' ' -f2 "$work/placed" | sort -n | tail -n 1)
seen=$(cut -d' ' -f3- "$work/placed" | sort -u | tr '\n' ' ')
awk -v g="$game_us" -v b="$bare_us" 'BEGIN { printf "on screen at its final geometry: rilvo %.1f ms, bare window mapped %.1f ms, ratio %.2f (goal 1.20 or less)\n", g / 1000, b / 1000, g / b }'
echo "outer geometries of the game's window from its first showing on, most in one run: $most (goal 1): $seen"
