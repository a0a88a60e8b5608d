#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drops the offered piece at device pixels by the field's edges, at a scale, and checks which
square each drop laid: drops.py SCALE X Y MENU AT:COLUMN...
X and Y are the client area's corner in device pixels, MENU the height of the menu bar in
logical pixels (0 where there is none); COLUMN is the column (1 to 8) that a drop on device
pixel AT of the client area's left must lay, or "none".

Each drop goes to a row of its own, on one game. The game tells, through the accessibility
bus, that it has handled the release (a key pressed after it moves the cursor) and what the
drop laid; only then is the screen read, until it shows that: the laid piece in full colour
and the other squares of the row plain. The half-transparent picture that follows the pointer
is neither, so a drop that is late or lost cannot pass for one that laid."""
import re
import subprocess
import sys
import time

import pyatspi

from a11ybus import active_game, fail, find, poll

FACE = (0xF0, 0xF0, 0xF0)
BLUE = (0x00, 0x00, 0xFF)  # the pieces' walls, never the colour of the dragged picture


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def grab(x, y, w, h):
    """The pixels of a rectangle of the screen, read once: at(x, y) in screen coordinates."""
    ppm = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8", "ppm:-"],
                         check=True, capture_output=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", ppm)
    width, data = int(header[1]), ppm[header.end():]

    def at(px, py):
        i = ((py - y) * width + (px - x)) * 3
        return tuple(data[i:i + 3])
    return at


def main():
    scale = float(sys.argv[1])
    cx, cy, menu = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    cases = [(int(c.split(":")[0]), c.split(":")[1]) for c in sys.argv[5:]]

    def device(origin, logical):
        return int(origin + logical * scale)

    app = active_game()
    cells = poll(lambda: find(app, pyatspi.ROLE_TABLE), "no table for the field").queryTable()

    def name(row, column):
        return cells.getAccessibleAt(row, column).name

    def focused():
        return next(((r, c) for r in range(8) for c in range(10)
                     if cells.getAccessibleAt(r, c).getState().contains(pyatspi.STATE_FOCUSED)), None)

    def piece_in(row, column):
        return not name(row, column).endswith(": пусто")

    # A new game, and its first tick offers a piece; later drops lay that piece again, or the
    # one a later tick offers.
    xdotool("key", "ctrl+n")
    poll(lambda: find(app, pyatspi.ROLE_LABEL, "Следующая труба: .+"), "no piece offered after a new game")
    # Each square's middle, 40 logical pixels across: its pixels once the screen shows the drop.
    size = device(0, 40)

    def squares(row, at):
        found = []
        for c in range(1, 9):
            x0, y0 = device(cx, 20 + 64 * c + 12), device(cy, menu + 120 + 64 * row + 12)
            colours = {at(x0 + i, y0 + j) for i in range(size) for j in range(size)}
            found.append("laid" if BLUE in colours else "plain" if colours == {FACE} else "neither")
        return found

    def strip(row):
        return grab(device(cx, 20 + 64), device(cy, menu + 120 + 64 * row), device(0, 64 * 8) + 1, device(0, 64) + 1)

    for row, (at, want) in enumerate(cases, start=1):
        if any(piece_in(row, c) for c in range(1, 9)):
            fail("row %d holds a piece before its drop" % (row + 1))
        row_y = device(cy, menu + 120 + 64 * row + 32)
        xdotool("mousemove", device(cx, 340), device(cy, menu + 68), "mousedown", 1)
        xdotool("mousemove", cx + at + 3, row_y)
        xdotool("mousemove", cx + at, row_y)
        # The drag is under way once its picture covers a square of the row.
        poll(lambda: "neither" in squares(row, strip(row)), "no drag picture by device pixel %d" % at)
        before = focused()
        # The pointer goes on at once, as a hand does; where weston draws it, it would also
        # cover the squares that are read. A key after the release moves the cursor along row
        # 1: once it has, the game has handled the release.
        key, step = ("Right", 1) if before is None or before[1] < 8 else ("Left", -1)
        expect = (0, (before[1] if before else 1) + step)
        released = time.monotonic()
        xdotool("mouseup", 1, "mousemove", device(cx, 700), device(cy, menu + 10), "key", key)
        poll(lambda: focused() == expect, lambda: "the game did not take a key after the release on device pixel %d "
             "(the cursor is on %s, not on %s)" % (at, focused(), expect))
        handled = time.monotonic()
        laid = "".join(str(c) for c in range(1, 9) if piece_in(row, c)) or "none"
        if laid != want:
            fail("a drop on device pixel %d of the client area laid in column(s) %s, not %s" % (at, laid, want))
        expected = ["laid" if str(c) == want else "plain" for c in range(1, 9)]
        shown = []

        def shows():
            shown[:] = squares(row, strip(row))
            return shown == expected
        poll(shows, lambda: "after a drop on device pixel %d, which laid in column(s) %s, the row shows %s"
             % (at, laid, " ".join(shown)))
        # How long the game and the screen took, to tell a late game from a late harness.
        print("ok: device pixel %d: %s (the release handled within %.2f s, on screen %.2f s later)"
              % (at, want, handled - released, time.monotonic() - handled))


main()
