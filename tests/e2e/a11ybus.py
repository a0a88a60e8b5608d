# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end checks share to read the running game through the accessibility bus:
one deadline for every wait, and the game's objects by role and name."""
import os
import re
import sys
import time

import pyatspi

WAIT = float(os.environ["RILVO_E2E_WAIT"])  # the tests' one limit, from xvfb.sh


def fail(what):
    print("FAIL (%s): %s" % (os.path.basename(sys.argv[0]), what), file=sys.stderr)
    sys.exit(1)


def poll(check, what):
    """check()'s first true value; fails with what (or what()) once the deadline has passed."""
    deadline = time.monotonic() + WAIT
    while True:
        try:
            value = check()
        except Exception:  # the tree may still be changing under the reader
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            fail(what() if callable(what) else what)
        time.sleep(0.02)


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
