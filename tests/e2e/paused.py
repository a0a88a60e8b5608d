# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a paused game shows: the cover over the field and the panel, and a clock that stands."""
from layout import layout

# A clock that does not move for this long stands: the game's ticks come every second.
STILL = 2.5


def look(game):
    """A fresh screenshot of the window. The cover hides the field's frame, by which the game
    finds the client area's top: the top found before the pause stands, the window being
    where it was."""
    game.look()
    game.top = game.running_top
    return game.shown


def covered(game):
    """Whether the field, the tap and the tank and the panel show nothing but the window's
    face, bar the word in the field's middle."""
    f = layout()
    look(game)
    face = f.colours["face"]
    # The frame's lines stand half outside the field: the cover takes them too.
    outside = f.frame_width // 2 + 1
    field = (f.field_left, f.field_top - outside, f.square * f.columns, f.square * f.rows + 2 * outside)
    # The word stands in the middle rows; the rows of squares above and below it are plain.
    third = f.square * 3 + outside
    plain = [(field[0], field[1], field[2], third), (field[0], field[1] + field[3] - third, field[2], third)]
    return all(game.colours(r) == {face} for r in plain + [f.panel]) and len(game.colours(field)) > 1


def clock(game):
    look(game)
    return game.crop(layout().clock)
