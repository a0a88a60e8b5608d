# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Saved games for the tests to load, and the reading of one the game saved: the clock's
minutes and seconds, the level, the offered kind, then every square's kind row by row, each a
little-endian signed 32-bit field. test_savegame_file.py holds this to the codec's own file."""
import struct
from dataclasses import dataclass, field

from layout import layout

EMPTY, HORIZONTAL, VERTICAL, CORNER_WN, CORNER_WS, CORNER_NE, CORNER_ES, TAP, TANK = range(-1, 8)


@dataclass
class Game:
    minutes: int = 2
    seconds: int = 0
    level: int = 1
    offered: int = HORIZONTAL
    kinds: dict = field(default_factory=dict)  # (row, column) -> kind; the others are empty

    def encode(self):
        fields = layout()
        values = [self.minutes, self.seconds, self.level, self.offered]
        values += [self.kinds.get((r, c), EMPTY) for r in range(fields.rows) for c in range(fields.columns)]
        return struct.pack("<%di" % len(values), *values)

    def write(self, path):
        path.write_bytes(self.encode())
        return path

    @classmethod
    def decode(cls, data):
        fields = layout()
        values = struct.unpack("<%di" % (len(data) // 4), data)
        head, squares = values[:fields.saved_game_header_fields], values[fields.saved_game_header_fields:]
        kinds = {(i // fields.columns, i % fields.columns): k for i, k in enumerate(squares) if k != EMPTY}
        return cls(*head, kinds=kinds)

    def row_of(self, kind):
        return next((r for (r, _), k in self.kinds.items() if k == kind), None)


def winning_game():
    """Level 1 with 1:30 left, whose laid pieces lead the water from the tap in row 2 to the
    tank in row 5, and a few stray pieces."""
    kinds = {(2, 0): TAP, (5, 9): TANK}
    path = [(2, 1, HORIZONTAL), (2, 2, HORIZONTAL), (2, 3, CORNER_WS), (3, 3, VERTICAL), (4, 3, CORNER_NE),
            (4, 4, HORIZONTAL), (4, 5, HORIZONTAL), (4, 6, CORNER_WS), (5, 6, CORNER_NE), (5, 7, HORIZONTAL),
            (5, 8, HORIZONTAL)]
    strays = [(0, 5, VERTICAL), (6, 2, CORNER_ES), (7, 7, CORNER_WN), (1, 7, HORIZONTAL), (7, 1, CORNER_NE)]
    kinds.update({(r, c): k for r, c, k in path + strays})
    return Game(minutes=1, seconds=30, level=1, offered=CORNER_WS, kinds=kinds)
