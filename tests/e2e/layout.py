# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the game draws the field, the panel and the clock, in logical pixels of the client
area: read from the game itself (the program rilvo_layout, built beside it from the game's
constants and its window), never written here. RILVO_E2E_LAYOUT_PROBE names that program.

The places a test looks at inside a square (its middle, the inner part that a piece fills)
are proportions of the square, named once below."""
import json
import os
import subprocess
from functools import cache


@cache
def layout():
    probe = os.environ["RILVO_E2E_LAYOUT_PROBE"]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for name in ("QT_SCALE_FACTOR", "DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    return Layout(json.loads(subprocess.run([probe], check=True, capture_output=True, env=env).stdout))


class Layout:
    """The game's geometry. Rectangles are (x, y, width, height)."""

    def __init__(self, values):
        self.values = values
        for name, value in values.items():
            setattr(self, name, tuple(value) if isinstance(value, list) else value)
        self.use("light")
        self.player_columns = range(1, self.columns - 1)  # between the tap's and the tank's
        # The frame's lines are centred on the player's area's edges.
        self.frame_top = self.field_top - self.frame_width // 2
        self.frame_edges = (self.player_left - self.frame_width / 2, self.field_top - self.frame_width / 2)

    def use(self, scheme):
        """Reads the colours of the light or the dark look from now on."""
        self.colours = dict(self.schemes[scheme])
        return self

    def square_rect(self, row, column):
        """A square's rectangle."""
        return (self.field_left + self.square * column, self.field_top + self.square * row, self.square, self.square)

    def inside(self, rect, margin):
        """A rectangle shrunk by margin, a fraction of the square, on every side."""
        m = round(self.square * margin)
        return (rect[0] + m, rect[1] + m, rect[2] - 2 * m, rect[3] - 2 * m)

    def middle(self, rect):
        return (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)

    def column_at(self, x):
        """The column of the field that a logical x falls in."""
        return (x - self.field_left) // self.square

    # How far inside a square a test looks: the pieces' walls lie within the middle
    # WALLS of it, and INNER of it is all the piece a comparison needs.
    WALLS = 3 / 16  # margin: 12 of 64 pixels a side
    INNER = 1 / 8  # margin: 8 of 64

