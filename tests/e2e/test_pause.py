# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The pause of the real game under openbox: P covers the field and stops the clock, through
a minimised and restored window too; P again lets the clock move. A game minimised without
a pause comes back paused. Read through the accessibility bus: the field says «Пауза» and
lists no squares while paused, and the pause and the resume are each told once."""
import re

import pyatspi
import pytest

from a11ybus import A11Y_ON, active_game, field_table, pump
from desktop import holds, poll, run, xdotool, xprop, xwininfo
from layout import layout
from paused import STILL, clock, covered


def start(launch, env=None):
    """A game under way, its window focused and its first piece offered."""
    g = launch(env=env)
    g.find_window()
    poll(g.painted, "no first frame")
    g.key("ctrl+n")
    poll(g.shows_a_field, "no tap and tank after Ctrl+N")
    panel = layout().panel
    poll(lambda: g.look() and g.top is not None and g.crop(panel) != g.blank(panel), "no piece offered")
    g.running_top = g.top
    return g


@pytest.fixture
def game(openbox, launch):
    return start(launch)


@pytest.fixture
def heard_game(openbox, a11y_bus, launch):
    """A game under way that can also be read on the accessibility bus."""
    return start(launch, A11Y_ON)


def minimise_and_restore(game, taken=None):
    """Minimises the window and brings it back. taken, if given, is waited for while the
    window is minimised: the game reads its state when it gets to the change, and one that
    lags behind a quick restore would find the window normal again."""
    xdotool("windowminimize", game.wid)
    poll(lambda: "window state: Iconic" in xprop(game.wid, "WM_STATE"), "the window was not minimised")
    if taken:
        poll(taken, "the game did not take in that it was minimised")
    run("xdotool", "windowactivate", game.wid, check=False)
    poll(lambda: xwininfo("-id", game.wid)["Map State"] == "IsViewable", "the window did not come back")
    poll(game.has_focus, "the window came back without the keys")


def test_paused_through_a_minimised_window(game):
    game.key("p")
    poll(lambda: covered(game), "P did not cover the field")
    shown = clock(game)
    minimise_and_restore(game)
    poll(lambda: covered(game), "the restored window does not show the cover")
    assert clock(game) == shown, "the clock changed while paused"
    assert not holds(lambda: clock(game) != shown, STILL), "the clock of a paused game moves"

    game.key("p")
    poll(game.shows_a_field, "P again did not show the field")
    poll(lambda: clock(game) != shown, "the clock does not move after the resume")


def test_minimised_without_a_pause_comes_back_paused(heard_game):
    game = heard_game
    table = pyatspi.findDescendant(active_game(), lambda a: a.getRole() == pyatspi.ROLE_TABLE)
    minimise_and_restore(game, lambda: pump() and table.name == "Пауза")
    poll(lambda: covered(game), "a game minimised without a pause came back running")
    shown = clock(game)
    assert not holds(lambda: clock(game) != shown, STILL), "the clock of the minimised game moves"
    game.key("p")
    poll(game.shows_a_field, "P did not resume the game")


def test_told_to_a_screen_reader(xvfb, a11y_bus, launch):
    game = launch(env=A11Y_ON)
    game.find_window()
    app = active_game()
    cells = field_table(app)
    table = pyatspi.findDescendant(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
    told = []

    def listen(event):
        # The field's name as it reads when the change is told; each step below waits for
        # its event before the next key.
        if event.source == table:
            told.append(event.source.name)
    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name")

    try:
        game.key("ctrl+n")
        poll(lambda: pump() and cells.getAccessibleAt(0, 1) is not None
             and table.childCount == cells.nRows * cells.nColumns > 0, "no squares after Ctrl+N")
        told.clear()
        game.key("p")
        poll(lambda: pump() and told, "nothing told of the pause")
        poll(lambda: table.name == "Пауза", lambda: "the paused field reads «%s»" % table.name)
        assert table.childCount == 0, "the paused field lists %d squares" % table.childCount
        assert table.queryTable().nRows == 0

        game.key("p")
        poll(lambda: pump() and len(told) > 1, "nothing told of the resume")
        pump()
        assert told[0] == "Пауза" and re.fullmatch(r"Игра продолжается, (2:00|1:[0-5]\d)", told[1]) \
            and len(told) == 2, "told %s" % told
        poll(lambda: table.childCount == layout().rows * layout().columns, "the resumed field lists no squares")
    finally:
        pyatspi.Registry.deregisterEventListener(listen, "object:property-change:accessible-name")
