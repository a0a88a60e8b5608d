# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The running game read through the accessibility bus, as a screen reader reads it: its
objects by role and name. Needs the a11y_bus fixture and the game started with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (A11Y_ON)."""
import re

import pyatspi
from gi.repository import GLib

from desktop import poll

A11Y_ON = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def pump():
    """Hands the events that came to their listeners; true, for use within a poll."""
    while GLib.MainContext.default().iteration(False):
        pass
    return True


def game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Rilvo":
            return app
    return None


def find(root, role, pattern=".*"):
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and re.fullmatch(pattern, a.name or ""))


def active_game():
    """The game, once its window is the active one: only then do keys reach it."""
    app = poll(game, "the game does not show on the accessibility bus")
    frame = poll(lambda: find(app, pyatspi.ROLE_FRAME), "no frame for the window")
    poll(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), "the game's window never becomes active")
    return app


def field_table(app):
    """The field's table of squares."""
    return poll(lambda: find(app, pyatspi.ROLE_TABLE), "no table for the field").queryTable()


def offered(app):
    """The panel, once it names a piece."""
    return poll(lambda: find(app, pyatspi.ROLE_LABEL, "Следующая труба: .+"), "the panel names no piece")


def focused_square(cells):
    return next(((r, c) for r in range(cells.nRows) for c in range(cells.nColumns)
                 if cells.getAccessibleAt(r, c).getState().contains(pyatspi.STATE_FOCUSED)), None)


def clock(app, pattern=r"Время .*"):
    """The clock, once it reads as the pattern; Qt gives it one role or the other."""
    return poll(lambda: find(app, pyatspi.ROLE_STATIC, pattern) or find(app, pyatspi.ROLE_LABEL, pattern),
                "no clock reading «%s»" % pattern)
