#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds the game's client area in a screenshot by the field's top line, the first row with a
run of black as long as that line: field_origin.py SHOT.png SCALE. Prints the device pixel of
the client area's corner, X Y. The line is 5 pixels wide round logical x = 84 and y = 120:
from 81.5 and 117.5, which at a scale takes the device pixels whose middles it covers."""
import math
import re
import sys

sys.dont_write_bytecode = True  # no compiled copy of the module in the source tree
from box_frames import read  # noqa: E402


def main():
    scale = float(sys.argv[2])
    width, height, data, at = read(sys.argv[1])
    black = (0, 0, 0)
    run = re.compile(b"(?:\\x00\\x00\\x00){%d,}" % int(500 * scale))
    for y in range(height - int(6 * scale)):
        m = run.search(data, y * width * 3, (y + 1) * width * 3)
        if m:
            x = -(-(m.start() - y * width * 3) // 3)
            # A line: not black above it, and a square's face below it (not a black screen).
            if y == 0 or at(x, y - 1) == black or at(x + int(40 * scale), y + int(6 * scale)) == black:
                continue
            first = lambda edge: math.floor(edge * scale - 0.5) + 1
            print(x - first(81.5), y - first(117.5))
            return
    sys.exit("no field on screen")


main()
