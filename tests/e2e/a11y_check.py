#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running game through the accessibility bus, as a screen reader does, and plays
a move with the keyboard: a11y_check.py. Every check polls with a deadline."""
import subprocess

import pyatspi

from a11ybus import active_game, fail, find, poll


def keys(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


# Keys go to the game once it knows its window is the active one.
app = active_game()
frame = find(app, pyatspi.ROLE_FRAME)
table = poll(lambda: find(app, pyatspi.ROLE_TABLE), "no table for the field")
cells = table.queryTable()
if (cells.nRows, cells.nColumns) != (8, 10):
    fail("the field is a table of %d by %d" % (cells.nRows, cells.nColumns))
print("ok: the field is a table of 8 rows and 10 columns")


def tap_row():
    return next((r for r in range(8) if cells.getAccessibleAt(r, 0).name.endswith(": кран")), None)


keys("ctrl+n")


def after_new_game():
    focus = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, text=True).stdout
    return "no square names the tap after Ctrl+N (the keys go to the window «%s», the game's frame is %s, " \
        "the first column reads %s)" % (focus.strip(), frame.getState().getStates(),
                                         [cells.getAccessibleAt(r, 0).name for r in range(8)])


poll(lambda: tap_row() is not None, after_new_game)  # the row may be 0
tap = tap_row()
print("ok: the tap is in row %d" % (tap + 1))

panel = poll(lambda: find(app, pyatspi.ROLE_LABEL, "Следующая труба: .+"), "the panel names no piece after a tick")
offered = panel.name.split(": ", 1)[1]
print("ok: the panel says «%s»" % panel.name)

clock = poll(lambda: find(app, pyatspi.ROLE_STATIC, r"Время 1:[0-5]\d") or find(app, pyatspi.ROLE_LABEL, r"Время 1:[0-5]\d"),
             "no clock reading «Время 1:xx»")
print("ok: the clock reads «%s»" % clock.name)

square = cells.getAccessibleAt(0, 2)
if square.name != "Ряд 1, столбец 3: пусто":
    fail("square (0, 2) is «%s» before the lay" % square.name)
keys("Right")
poll(lambda: square.getState().contains(pyatspi.STATE_FOCUSED), "the cursor's square is not the focused one")
keys("space")
laid = "Ряд 1, столбец 3: " + offered
# The laid square comes back as a new object with the focus, which Orca speaks.
poll(lambda: cells.getAccessibleAt(0, 2).name == laid and cells.getAccessibleAt(0, 2).getState().contains(
    pyatspi.STATE_FOCUSED), "after Space, square (0, 2) is not «%s» with the focus" % laid)
print("ok: «%s» after Space" % laid)
