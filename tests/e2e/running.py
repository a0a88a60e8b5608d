# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The running game on an X server, as a player sees and drives it: its windows, its keys and
what its field shows. Coordinates of the field are the layout's, in the client area; the
client area's top on the screen is found by the field's frame, in each screenshot."""
import subprocess

from desktop import WAIT, focused, outer_geometry, poll, windows, xdotool, xprop
from layout import layout

# A point inside a square where the tap's and the tank's gates are navy.
GATE = (30, 30)


class Game:
    def __init__(self, session, process):
        self.session = session
        self.process = process
        self.wid = None
        self.x = self.y = self.width = self.height = None
        self.top = None  # the client area's top on the screen
        self.shown = None  # the last screenshot of the window

    # --- windows and keys

    def find_window(self, focus=True):
        """Waits for the game's window and reads its place; focuses it unless told not to."""
        self.wid = poll(lambda: windows("rilvo")[0], "no game window")
        if focus:
            poll(lambda: xdotool("windowfocus", "--sync", self.wid) is not None, "cannot focus the game")
        self.read_geometry()
        return self.wid

    def read_geometry(self):
        values = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", self.wid).split())
        self.x, self.y, self.width, self.height = (int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def key(self, *names):
        xdotool("key", *names)

    def others(self):
        """The game's windows on screen other than the main one."""
        return [w for w in windows("rilvo") if w != self.wid]

    def describe_others(self):
        found = []
        for w in self.others():
            try:
                found.append("%d (%s, %s)" % (w, xdotool("getwindowname", w).strip(), outer_geometry(w)))
            except subprocess.CalledProcessError:
                pass
        return ", ".join(found) or "none"

    def has_focus(self, window=None):
        return focused() == (self.wid if window is None else window)

    def wait_dialog(self, what, opener=None):
        """Waits for the game's newest window (a dialog or a message box), other than the one
        that opened it, to have the keys, and returns it."""
        def dialog():
            f = focused()
            return f if f not in (self.wid, opener) and f in windows("rilvo") else None
        return poll(dialog, lambda: "no dialog with the keys after %s: the focus is on %s, the game's other windows: %s"
                    % (what, focused(), self.describe_others()))

    def only_the_game(self, what):
        """Fails unless the main window is soon the only one of the game's on screen, and has
        the keys again."""
        poll(lambda: not self.others(), lambda: "after %s, still on screen: %s" % (what, self.describe_others()))
        poll(self.has_focus, "after %s, the game does not have the keys" % what)

    def choose_file(self, what, path):
        """Types a full path into the file dialog that opens and presses Return; returns the
        dialog."""
        dialog = self.wait_dialog(what)
        xdotool("type", "--delay", 5, str(path))
        xdotool("key", "Return")
        return dialog

    def transient_for(self, window):
        value = xprop(window, "WM_TRANSIENT_FOR")
        return int(value.rsplit("#", 1)[1], 16) if "#" in value else None

    def exit_code(self):
        """The game's exit status, once it has ended by itself."""
        try:
            return self.process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise AssertionError("the game did not end") from None

    # --- the screen

    def look(self):
        """A fresh screenshot of the window, and the client area's top in it; None for the top
        while no frame of the field shows."""
        self.shown = self.session.shot(self.x, self.y, self.width, self.height)
        self.top = client_top(self.shown, self.x, self.y, self.height)
        return self.shown

    def painted(self):
        """Holds once a fresh screenshot shows the field's frame."""
        return self.look() is not None and self.top is not None

    def point(self, x, y):
        """A point of the client area on the screen."""
        return self.x + x, self.top + y

    def rect(self, rect):
        return (self.x + rect[0], self.top + rect[1], rect[2], rect[3])

    def pixel(self, x, y):
        return self.shown.at(*self.point(x, y))

    def crop(self, rect):
        return self.shown.crop(*self.rect(rect))

    def colours(self, rect):
        return self.shown.colours(*self.rect(rect))

    def square(self, row, column):
        return self.crop(layout().square_rect(row, column))

    def square_inner(self, row, column):
        f = layout()
        return self.crop(f.inside(f.square_rect(row, column), f.INNER))

    def panel_inner(self):
        f = layout()
        return self.crop(f.inside(f.panel, f.INNER))

    def walls_in(self, row, column):
        """Whether the square shows a piece's walls, pure blue: the half-transparent picture of
        a drag never has that colour."""
        f = layout()
        return f.colours["blue"] in self.colours(f.inside(f.square_rect(row, column), f.WALLS))

    def navy_row(self, column):
        """The row whose square in the column shows a gate in navy; None for none, "two" for
        more than one."""
        f = layout()
        rows = [r for r in range(f.rows)
                if self.pixel(f.square_rect(r, column)[0] + GATE[0], f.square_rect(r, column)[1] + GATE[1]) == f.colours["navy"]]
        return rows[0] if len(rows) == 1 else "two" if rows else None

    def tap_and_tank(self):
        """(tap's row, tank's row) in a fresh screenshot."""
        if not self.painted():
            return None, None
        f = layout()
        return self.navy_row(0), self.navy_row(f.columns - 1)

    def shows_a_field(self):
        return all(isinstance(r, int) for r in self.tap_and_tank())

    def blank(self, rect):
        """What a plain rectangle of the window's face looks like."""
        return bytes.fromhex(layout().colours["face"]) * (rect[2] * rect[3])


def client_top(shot, x, y, height):
    """The screen row of the client area's top, from the field's frame: its top line is the
    first run of at least frame_width rows of the lines' colour (black in the light look) below a row that is not, in a column of
    the player's area clear of the tool bar, the panel and the clock. The cursor's ring on
    the top row may continue the run; a window mapped but not yet painted is black all over
    and has no such line."""
    f = layout()
    column = x + frame_column()
    black = [shot.at(column, y + r) == f.colours["lines"] for r in range(min(height, f.field_top + f.square))]
    w = f.frame_width
    for r in range(1, len(black) - w):
        if not black[r - 1] and all(black[r:r + w]):
            return y + r - f.frame_top
    return None


def frame_column():
    """A column of the player's area clear of the tool bar's buttons, the panel and the
    clock, where the field's frame is the first black line from the top."""
    f = layout()
    return (f.panel[0] + f.panel[2] + f.player_right) // 2
