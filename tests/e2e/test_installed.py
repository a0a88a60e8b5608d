# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""An installed game (RILVO_GAME, or rilvo on the PATH) played as a player plays it, with no
build beside it: it paints its field; a new game offers a piece, which the arrows and Space
lay on the top left square; Выход (Ctrl+E) ends it with 0. Where the squares and the panel
are comes from the game's own accessibility rectangles."""
import pyatspi

from a11ybus import A11Y_ON, active_game, clock, field_table, focused_square, offered
from desktop import holds, poll


def extents(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def inner(rect):
    """The middle of a square or of the panel, which a piece fills, clear of its edges."""
    margin = rect[2] // 8
    return rect[0] + margin, rect[1] + margin, rect[2] - 2 * margin, rect[3] - 2 * margin


def test_play(xvfb, a11y_bus, launch):
    game = launch(env=A11Y_ON)
    game.find_window()
    app = active_game()
    cells = field_table(app)
    game.key("ctrl+n")
    panel = offered(app)
    face = extents(clock(app))
    # The arrows bring the cursor to the top left square of the player's, where it starts.
    game.key("Right", "Left")
    top_left = poll(lambda: focused_square(cells), "no square has the cursor")
    edge = extents(cells.getAccessibleAt(*top_left))
    square, offer = inner(edge), inner(extents(panel))

    def look(rect):
        return xvfb.shot(*rect).crop(*rect)

    def plain(rect):
        return len(xvfb.shot(*rect).colours(*rect)) == 1

    def painted():
        """The field's frame runs along the player's squares, black; a window not yet painted
        is black all over."""
        shot = xvfb.shot(edge[0] - 1, edge[1], edge[2] + 1, edge[3])
        return shot.at(edge[0] - 1, edge[1] + edge[3] // 2) == "000000" and "000000" not in shot.colours(*square)
    poll(painted, "no frame painted")
    poll(lambda: not plain(offer), "no piece shows in the panel after Ctrl+N")
    assert plain(square), "the top left square is not empty in a new game"
    # Space lays the piece on offer. A tick between the look at the panel and the key offers
    # another piece, so the look comes right after a tick, and a lay that shows the other
    # piece is tried again.
    for _ in range(5):
        before = look(face)
        poll(lambda: look(face) != before, "the clock stands")
        piece = look(offer)
        game.key("space")
        if holds(lambda: look(square) == piece, 3):
            break
    else:
        raise AssertionError("Space laid nothing, or not the offered piece")

    game.key("ctrl+e")
    assert game.exit_code() == 0, "Выход (Ctrl+E) did not end the game with 0"
