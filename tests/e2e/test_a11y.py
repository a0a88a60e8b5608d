# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game under Xvfb with accessibility on, read through a private accessibility bus
with pyatspi as a screen reader reads it, and a move played with the keyboard; the clock's
changes as a screen reader hears them."""
import re

import pyatspi

from a11ybus import A11Y_ON, active_game, clock, field_table, find, offered, pump
from desktop import poll, xdotool
from layout import layout


def test_read_and_lay(xvfb, a11y_bus, launch):
    f = layout()
    game = launch(env=A11Y_ON)
    game.find_window()
    # Keys go to the game once it knows its window is the active one.
    app = active_game()
    frame = find(app, pyatspi.ROLE_FRAME)
    cells = field_table(app)
    assert (cells.nRows, cells.nColumns) == (f.rows, f.columns)

    def tap_row():
        return next((r for r in range(f.rows) if cells.getAccessibleAt(r, 0).name.endswith(": кран")), None)

    def after_new_game():
        window = xdotool("getwindowfocus", "getwindowname").strip()
        return "no square names the tap after Ctrl+N (the keys go to the window «%s», the game's frame is %s, " \
            "the first column reads %s)" % (window, frame.getState().getStates(),
                                             [cells.getAccessibleAt(r, 0).name for r in range(f.rows)])

    game.key("ctrl+n")
    poll(lambda: tap_row() is not None, after_new_game)  # the row may be 0
    piece = offered(app).name.split(": ", 1)[1]
    clock(app, r"Время 1:[0-5]\d")

    first = f.player_columns[0] + 1  # one step right of where the cursor starts
    square = cells.getAccessibleAt(0, first)
    name = "Ряд 1, столбец %d: " % (first + 1)
    assert square.name == name + "пусто"
    game.key("Right")
    poll(lambda: square.getState().contains(pyatspi.STATE_FOCUSED), "the cursor's square is not the focused one")
    game.key("space")
    # The laid square comes back as a new object with the focus, which Orca speaks.
    laid = cells.getAccessibleAt
    poll(lambda: laid(0, first).name == name + piece and laid(0, first).getState().contains(pyatspi.STATE_FOCUSED),
         "after Space, square (0, %d) is not «%s» with the focus" % (first, name + piece))


def test_clock_told_each_tick(xvfb, a11y_bus, launch):
    game = launch(env=A11Y_ON)
    game.find_window()
    app = active_game()
    told = []

    def listen(event):
        # The event names the object by the game's bus name and its path; a reader asks it
        # for the name it reads, which may be a tick on by then.
        if event.source.getApplication() == app and (event.source.name or "").startswith("Время"):
            told.append((event.source, event.source.name))
    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name")
    try:
        game.key("ctrl+n")
        poll(lambda: pump() and len(told) >= 3, lambda: "the clock was told %s" % told)
        face = clock(app)
        names = [name for _, name in told]
        assert all(source == face for source, _ in told), "told of another object than the clock: %s" % names
        assert all(re.fullmatch(r"Время (2:00|1:[0-5]\d)", n) for n in names), "the clock was told %s" % names
        assert names == sorted(names, reverse=True) and len(set(names)) >= 2, "the clock was told %s" % names
    finally:
        pyatspi.Registry.deregisterEventListener(listen, "object:property-change:accessible-name")
