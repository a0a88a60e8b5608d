#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds the game's boxes in a screenshot by the one-pixel line round their frame, and reads
the buttons in each title bar: box_frames.py SHOT.png. Prints one line a box:
X Y WIDTH HEIGHT BUTTONS, where BUTTONS is "close" when the bar holds a close button and
nothing else beside the title, else the spans of ink found right of the title."""
import re
import subprocess
import sys

LINE = (0x9F, 0x9F, 0x9F)
TITLE = 30  # the bar's height
CLOSE = (26, 8)  # the close button stands between these distances from the right edge


def read(path):
    ppm = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", ppm)
    width, height = int(header[1]), int(header[2])
    data = ppm[header.end():]
    return width, height, data, lambda x, y: tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3])


def boxes(width, height, data, at):
    found = []
    line = bytes(LINE)
    run = re.compile(re.escape(line) + b"{100,}")
    for y in range(1, height - 1):
        row = data[y * width * 3:(y + 1) * width * 3]
        for m in run.finditer(row):
            start = -(-m.start() // 3)  # the first whole pixel of the run
            w = (m.end() - start * 3) // 3
            if w < 100 or at(start, y - 1) == LINE:
                continue
            h = 1
            while y + h < height and at(start, y + h) == LINE and at(start + w - 1, y + h) == LINE:
                h += 1
            bottom = data[((y + h - 1) * width + start) * 3:((y + h - 1) * width + start + w) * 3]
            if h >= 60 and bottom == line * w and at(start + 1, y + 1) != LINE:
                found.append((start, y, w, h))
    return found


def buttons(box, at):
    x0, y0, w, _ = box
    face = at(x0 + 1, y0 + 1)
    spans, inside = [], False
    # Right of the middle, where a title bar's buttons stand, within the bar's inner rows.
    for x in range(x0 + w // 2, x0 + w - 1):
        ink = any(at(x, y) != face for y in range(y0 + 4, y0 + TITLE - 4))
        if ink and not inside:
            spans.append([x - x0, x - x0])
        if ink:
            spans[-1][1] = x - x0
        inside = ink
    # The title, centred, may reach right of the middle; it ends well before the buttons.
    right = [s for s in spans if s[0] >= w - CLOSE[0] - 2 * 23]
    if len(right) == 1 and right[0][0] >= w - CLOSE[0] and right[0][1] < w - CLOSE[1]:
        return "close"
    return " ".join("%d-%d" % tuple(s) for s in right) or "none"


def main():
    width, height, data, at = read(sys.argv[1])
    found = boxes(width, height, data, at)
    inside = lambda a, b: a != b and b[0] <= a[0] and b[1] <= a[1] and \
        a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]
    # A frame drawn inside a box is part of it.
    for box in found:
        if not any(inside(box, other) for other in found):
            print(*box, buttons(box, at))


if __name__ == "__main__":
    main()
