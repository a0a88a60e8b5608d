# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game at a scale (1.5 or 2): under openbox the window and the About box are centred
to the device pixel; there and as a native Wayland client of weston, a drop takes the logical
pixel that holds the pointer, rounded down, at the field's edges."""
import math
import re
import time
from fractions import Fraction

import pytest

from a11ybus import A11Y_ON, active_game, field_table, focused_square, offered
from desktop import client_corner, outer_geometry, poll, top_window, xdotool
from layout import layout
from running import frame_column

SCREEN = (2560, 1600)  # holds the window at twice its size
scales = pytest.mark.parametrize("scale", ["1.5", "2"])
# weston's output within that screen, in logical pixels, and its scale.
WESTON = {"1.5": (2500, 1580, 1), "2": (1250, 790, 2)}


def first_frame(session, game):
    """Waits until the window is painted: a window mapped but not yet painted is black, its
    menu bar is not."""
    corner = (game.x + 10, game.y + 10)
    poll(lambda: session.shot(*corner, 1, 1).at(*corner) != "000000", "no first frame")


def centred(window):
    """Whether what is left of the screen is split evenly, to a device pixel of rounding."""
    x, y, w, h = outer_geometry(top_window(window))
    return abs(2 * x - (SCREEN[0] - w)) <= 2 and abs(2 * y - (SCREEN[1] - h)) <= 2


@pytest.mark.screen(*SCREEN)
@scales
def test_centred(scale, xvfb, launch):
    """The window, and the About box, which the window manager may frame late."""
    xvfb.start_openbox()
    game = launch(env={"QT_SCALE_FACTOR": scale})
    game.find_window()
    first_frame(xvfb, game)
    poll(lambda: centred(game.wid), lambda: "the window at %s on a screen of %s" % (outer_geometry(top_window(game.wid)),
                                                                                     SCREEN))
    game.key("ctrl+a")
    about = poll(lambda: game.others()[0], "no About box")
    poll(lambda: centred(about), lambda: "About at %s on a screen of %s" % (outer_geometry(top_window(about)), SCREEN))
    game.key("Return")
    poll(lambda: not game.others(), "About stays")


def drop_cases(scale):
    """(device pixel of the client area's left, the column a drop there must lay or None):
    either side of the field's left and right edges, and the last pixel of a square. A drop
    takes the logical pixel that holds the pointer, rounded down, and the player's area holds
    the pixels strictly inside its frame's middle lines."""
    f = layout()
    first, last = f.player_columns[0], f.player_columns[-1]

    def first_device(logical):  # the first device pixel of that logical pixel
        return math.ceil(logical * scale)
    inside = f.player_left + 1
    return [(first_device(inside) - 1, None), (first_device(inside), first),
            (first_device(f.player_left + f.square) - 1, first),
            (first_device(f.player_right) - 1, last), (first_device(f.player_right), None)]


def field_origin(shot, scale):
    """The client area's corner in device pixels, found on the whole screen by the field's top
    line: the first row with a run of black as long as that line, which at a scale takes the
    device pixels whose middles it covers."""
    f = layout()
    width, height = shot.image.size
    data = shot.image.tobytes()
    run = re.compile(b"(?:\\x00\\x00\\x00){%d,}" % int((f.player_right - f.player_left) * scale))
    below = int((f.frame_width + 1) * scale)
    for y in range(height - below):
        m = run.search(data, y * width * 3, (y + 1) * width * 3)
        if not m:
            continue
        x = -(-(m.start() - y * width * 3) // 3)
        # A line: not black above it, and a square's face below it (not a black screen).
        if y == 0 or shot.at(x, y - 1) == "000000" or shot.at(x + int(f.square * scale) // 2, y + below) == "000000":
            continue
        first = lambda edge: math.floor(edge * scale - Fraction(1, 2)) + 1
        return x - first(f.frame_edges[0]), y - first(f.frame_edges[1])
    return None


def menu_height(shot, x, y, scale):
    """The menu bar's height in logical pixels, from the field's top line in the column:
    the first run of black as long as the line is wide, less a pixel for rounding."""
    f = layout()
    need = int((f.frame_width - 1) * scale)
    column = x + int(frame_column() * scale)
    run = 0
    for r in range(shot.image.size[1] - (y - shot.y)):
        if shot.at(column, y + r) == "000000":
            run += 1
            if run >= need:
                return int((r - run + 1 + Fraction(1, 2)) / scale - f.frame_edges[1] + Fraction(1, 2))
        else:
            run = 0
    raise AssertionError("no field's frame in the window")


@pytest.mark.screen(*SCREEN)
@pytest.mark.parametrize("platform, scale", [("xcb", "1.5"), ("xcb", "2"), ("wayland", "1.5"), ("wayland", "2")],
                         ids=["xcb-1.5", "xcb-2", "wayland-1.5", "wayland-2"])
def test_drops(platform, scale, xvfb, a11y_bus, launch):
    """Each drop goes to a row of its own, on one game. The game tells, through the
    accessibility bus, that it has handled the release (a key pressed after it moves the
    cursor) and what the drop laid; only then is the screen read, until it shows that: the
    laid piece in full colour and the other squares of the row plain. The half-transparent
    picture that follows the pointer is neither, so a drop that is late or lost cannot pass
    for one that laid."""
    f = layout()
    s = Fraction(scale)
    env = dict(A11Y_ON)
    if platform == "wayland":
        # weston scales outputs by whole numbers; 1.5 is Qt's own scaling of a plain output.
        xvfb.start_weston(*WESTON[scale])
        if WESTON[scale][2] == 1:
            env["QT_SCALE_FACTOR"] = scale
        game = launch(platform="wayland", env=env)
        # The compositor places the window: its client area is found by the field's frame.
        cx, cy = poll(lambda: field_origin(xvfb.shot(), s), "no field on screen")
        menu = 0
    else:
        xvfb.start_openbox()
        env["QT_SCALE_FACTOR"] = scale
        game = launch(env=env)
        game.find_window()
        first_frame(xvfb, game)
        cx, cy = client_corner(game.wid)
        shot = xvfb.shot(cx, cy, game.width, game.height)
        menu = menu_height(shot, cx, cy, s)

    def device(origin, logical):
        return int(origin + logical * s)

    app = active_game()
    cells = field_table(app)

    def piece_in(row, column):
        return not cells.getAccessibleAt(row, column).name.endswith(": пусто")

    # A new game, and its first tick offers a piece; later drops lay that piece again, or the
    # one a later tick offers.
    game.key("ctrl+n")
    offered(app)
    size = device(0, f.square - 2 * round(f.square * f.WALLS))
    face, blue = f.colours["face"], f.colours["blue"]

    def squares(row, shot):
        found = []
        for c in f.player_columns:
            x0, y0, _, _ = f.inside(f.square_rect(row, c), f.WALLS)
            colours = shot.colours(device(cx, x0), device(cy, menu + y0), size, size)
            found.append("laid" if blue in colours else "plain" if colours == {face} else "neither")
        return found

    def strip(row):
        left, top, _, _ = f.square_rect(row, f.player_columns[0])
        return xvfb.shot(device(cx, left), device(cy, menu + top), device(0, f.square * len(f.player_columns)) + 1,
                         device(0, f.square) + 1)

    panel = f.middle(f.panel)
    for row, (at, want) in enumerate(drop_cases(s), start=1):
        assert not any(piece_in(row, c) for c in f.player_columns), "row %d holds a piece before its drop" % (row + 1)
        row_y = device(cy, menu + f.middle(f.square_rect(row, 0))[1])
        xdotool("mousemove", device(cx, panel[0]), device(cy, menu + panel[1]), "mousedown", 1)
        xdotool("mousemove", cx + at + 3, row_y)
        xdotool("mousemove", cx + at, row_y)
        # The drag is under way once its picture covers a square of the row.
        poll(lambda: "neither" in squares(row, strip(row)), "no drag picture by device pixel %d" % at)
        before = focused_square(cells)
        # The pointer goes on at once, as a hand does; where weston draws it, it would also
        # cover the squares that are read. A key after the release moves the cursor along the
        # top row: once it has, the game has handled the release.
        key, step = ("Right", 1) if before is None or before[1] < f.player_columns[-1] else ("Left", -1)
        expect = (0, (before[1] if before else f.player_columns[0]) + step)
        released = time.monotonic()
        aside = f.field_left + f.square * f.columns + f.square // 2
        xdotool("mouseup", 1, "mousemove", device(cx, aside), device(cy, menu + 10), "key", key)
        poll(lambda: focused_square(cells) == expect,
             lambda: "the game did not take a key after the release on device pixel %d (the cursor is on %s, not on %s)"
             % (at, focused_square(cells), expect))
        handled = time.monotonic()
        laid = [c for c in f.player_columns if piece_in(row, c)]
        assert laid == ([want] if want else []), \
            "a drop on device pixel %d of the client area laid in columns %s, not %s" % (at, laid, want)
        expected = ["laid" if c == want else "plain" for c in f.player_columns]
        shown = []

        def shows():
            shown[:] = squares(row, strip(row))
            return shown == expected
        poll(shows, lambda: "after a drop on device pixel %d, which laid in columns %s, the row shows %s"
             % (at, laid, " ".join(shown)))
        # How long the game and the screen took, to tell a late game from a late harness.
        print("device pixel %d: %s (the release handled within %.2f s, on screen %.2f s later)"
              % (at, want, handled - released, time.monotonic() - handled))
