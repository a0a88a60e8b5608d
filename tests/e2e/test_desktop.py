# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game under Xvfb, bare or managed by openbox, played with xdotool as a player
plays it: the window's place from its first mapping on, About, a new game, a drag, Save As
and Open through the real dialogs by typing full paths, refused files, a loss, a win, the
keyboard alone, a resize, Ctrl+E. After every dialog and box no other window of the game
is left and the next shortcut reaches the game."""
import os
import re
import shutil
from pathlib import Path

import pytest

from desktop import holds, outer_geometry, poll, run, top_window, xdotool, xprop, xwininfo
from layout import layout
from records import full_records
from savegame import HORIZONTAL, TANK, TAP, Game as SavedGame, winning_game

DESKTOP_ENTRY = Path(__file__).resolve().parents[2] / "data" / "org.rilvo.rilvo.desktop"
managers = pytest.mark.parametrize("manager", ["bare", "openbox"])


@pytest.fixture
def desktop(request, xvfb):
    if request.node.callspec.params["manager"] == "openbox":
        xvfb.start_openbox()
    return xvfb


@pytest.fixture
def game(desktop, launch):
    """The game, its window focused and its first frame on screen."""
    g = launch()
    g.find_window()
    poll(g.painted, "no first frame")
    return g


def centred(session, window):
    """Whether the window's frame stands where the screen's space is split evenly."""
    x, y, w, h = outer_geometry(top_window(window))
    return (x, y) == ((session.screen[0] - w) // 2, (session.screen[1] - h) // 2)


def round_trip(game, manager, box, what):
    """Under openbox a box is a transient of the main window that cannot be maximised;
    minimising it takes the main window along, bringing the main window back brings the box
    back with the keys, so the game is never left locked."""
    if manager != "openbox":
        return
    owner = game.transient_for(box)
    assert owner == game.wid, "%s is a transient of %s, not of the main window" % (what, owner)
    assert "MAXIMIZE" not in xprop(box, "_NET_WM_ALLOWED_ACTIONS"), "%s can be maximised" % what
    xdotool("windowminimize", box)
    poll(lambda: "window state: Iconic" in xprop(game.wid, "WM_STATE"),
         "minimising %s left the main window on screen" % what)
    run("xdotool", "windowactivate", game.wid, check=False)
    poll(lambda: xwininfo("-id", box)["Map State"] == "IsViewable",
         "bringing the main window back did not bring %s back" % what)
    poll(lambda: game.has_focus(box), "%s came back without the keys" % what)


def new_game(game):
    """Ctrl+N: the frame, the tap and the tank, and the first tick's piece; returns the
    rows of the tap and the tank."""
    f = layout()
    middle = f.field_top + f.square * f.rows // 2
    face = f.middle(f.square_rect(0, 1))
    game.key("ctrl+n")

    def new_field():
        return game.shows_a_field() and (game.pixel(f.player_left, middle), game.pixel(f.player_right, middle),
                                         game.pixel(*face)) == ("000000", "000000", f.colours["face"])
    poll(new_field, lambda: "after Ctrl+N, tap and tank in rows %s, frame and square %s" % (
        game.tap_and_tank(), (game.pixel(f.player_left, middle), game.pixel(f.player_right, middle),
                              game.pixel(*face))))
    rows = game.tap_and_tank()
    wait_offer(game, "no piece offered after the first tick")
    return rows


def wait_offer(game, what):
    panel = layout().panel
    poll(lambda: game.look() and game.top is not None and game.crop(panel) != game.blank(panel), what)


def wins_the_level(game, won):
    """Once the loaded winning game shows, the water wins the level: its message, then a new
    field."""
    f = layout()
    rows = (won.row_of(TAP), won.row_of(TANK))
    poll(lambda: game.tap_and_tank() == rows, lambda: "the winning game does not show: %s" % (game.tap_and_tank(),))
    game.key("ctrl+w")
    game.wait_dialog("the winning release")
    game.key("Return")
    game.only_the_game("the won level's message")
    # The path's first square is as plain as any other of the new field's.
    first = f.player_columns[0]
    poll(lambda: game.shows_a_field() and game.square(rows[0], first) == game.square((rows[0] + 1) % f.rows, first),
         "no new field after the win")


def load(game, path, what):
    game.key("ctrl+o")
    game.choose_file("Ctrl+O", path)
    game.only_the_game(what)


def off_the_field(game):
    """Takes the pointer off the field, right of it and clear of the clock."""
    f = layout()
    xdotool("mousemove", *game.point(f.field_left + f.square * f.columns + f.square // 2,
                                     f.field_bottom - f.square // 2))


@managers
def test_start(manager, desktop, launch):
    """The start-up notification ends; the window stands at its final place and size from
    its first mapping on; its class is the desktop entry's."""
    xev_log = desktop.scratch / "xev.log"

    def marks():
        return xev_log.read_text(errors="replace").count("_RILVO_E2E_MARK") if xev_log.exists() else 0

    def mark():
        """Marks the event log: once the mark is in it, so is all the server did before. Set
        again until it shows, as xev may not be listening yet."""
        before = marks()
        poll(lambda: run("xprop", "-root", "-f", "_RILVO_E2E_MARK", "32c", "-set", "_RILVO_E2E_MARK", "1") is not None
             and marks() > before, "the event log takes no mark")

    # Every window the root gets, and the start-up notification messages, from before the start.
    xev = desktop.start("xev", ["stdbuf", "-oL", "xev", "-root", "-event", "substructure", "-event", "property"])
    mark()
    game = launch(env={"DESKTOP_STARTUP_ID": "rilvo-e2e_TIME0"})
    game.find_window(focus=False)
    poll(game.painted, "no first frame")
    poll(lambda: "_NET_STARTUP_INFO_BEGIN" in xev_log.read_text(errors="replace"),
         "no end of the start-up notification")
    mark()
    xev.terminate()
    xev.wait()

    top = top_window(game.wid)
    w, h = layout().outer
    final = ((desktop.screen[0] - w) // 2, (desktop.screen[1] - h) // 2, w, h)
    assert outer_geometry(top) == final
    assert geometries_from_mapping(xev_log.read_text(errors="replace"), top) == {final}, \
        "the window took more than its final place and size from its first mapping on"

    entry_class = re.search(r"^StartupWMClass=(.*)$", DESKTOP_ENTRY.read_text(), re.M)[1]
    window_class = re.search(r'= "[^"]*", "([^"]*)"$', xprop(game.wid, "WM_CLASS").strip())
    assert entry_class and window_class and window_class[1] == entry_class, \
        "window class %s, the desktop entry's %s" % (window_class, entry_class)


def geometries_from_mapping(log, window):
    """The places and sizes an xev log shows the window in from its mapping on: the one it
    was mapped with and every one it was configured to after."""
    found, last, mapped = set(), None, False
    events = re.findall(r"^(CreateNotify|ConfigureNotify|MapNotify) event[^\n]*\n([^\n]*)", log, re.M)
    for kind, line in events:
        if not re.search(r"window 0x%x," % window, line):
            continue
        if kind == "MapNotify":
            mapped = True
            if last:
                found.add(last)
            continue
        m = re.search(r"\((-?\d+),(-?\d+)\), width (\d+), height (\d+)", line)
        last = tuple(int(v) for v in m.groups())
        if mapped:
            found.add(last)
    return found


@managers
def test_about(manager, desktop, game):
    """About stands centred by its frame, also when the window manager framed it late;
    Return closes it and gives the keys back."""
    game.key("ctrl+a")
    about = game.wait_dialog("Ctrl+A")
    poll(lambda: centred(desktop, about), lambda: "About at %s on a screen of %s"
         % (outer_geometry(top_window(about)), desktop.screen))
    round_trip(game, manager, about, "About")
    game.key("Return")
    game.only_the_game("About")


@managers
def test_drag(manager, game):
    """A drag from the panel onto row 3, column 4: the picture follows the pointer, half
    transparent, and the piece is laid where the button is let go."""
    f = layout()
    new_game(game)
    game.look()
    before = game.square(3, 4)
    xdotool("mousemove", *game.point(*f.middle(f.panel)), "mousedown", 1)
    target = f.middle(f.square_rect(3, 4))
    # The drag may take the pointer only after the first motion has gone by, on a busy
    # machine; so every look moves the pointer again, a pixel either way, as a hand does.
    nudge = [0]

    def follows():
        nudge[0] = 1 - nudge[0]
        xdotool("mousemove", *game.point(target[0] + nudge[0], target[1]))
        return game.look() and game.square(3, 4) != before
    poll(follows, "the dragged picture does not follow the pointer")
    assert not game.walls_in(3, 4), "the dragged picture is not half-transparent"
    xdotool("mousemove", *game.point(target[0] - 2, target[1] - 2))
    xdotool("mouseup", 1)
    off_the_field(game)
    poll(lambda: game.look() and game.walls_in(3, 4), "the dropped piece does not show")


@managers
def test_files(manager, game):
    """On one game: Save As through the real dialog; a loss clears the field; Open brings the
    saved game back; a damaged file and a pipe are refused with a message and the game goes
    on; Save As onto an existing file asks first and Yes replaces it."""
    f = layout()
    scratch = game.session.scratch
    tap, tank = new_game(game)
    saved = scratch / "game.rilv"

    game.key("ctrl+s")
    game.choose_file("Ctrl+S", saved)
    poll(lambda: saved.stat().st_size == f.saved_game_bytes, "no saved file of %d bytes" % f.saved_game_bytes)
    assert SavedGame.decode(saved.read_bytes()).row_of(TAP) == tap, "the file's tap is not in row %d" % tap
    game.only_the_game("Save As")

    game.key("ctrl+w")
    lost = game.wait_dialog("Ctrl+W")
    round_trip(game, manager, lost, "the lost game's message")
    game.key("Return")
    game.only_the_game("the lost game's message")
    poll(lambda: game.painted() and game.navy_row(0) is None, "the field was not cleared after the loss")

    load(game, saved, "Open")
    poll(lambda: game.tap_and_tank() == (tap, tank),
         lambda: "the loaded game shows the tap and the tank in rows %s, not %s" % (game.tap_and_tank(), (tap, tank)))

    damaged = scratch / "damaged.rilv"
    damaged.write_bytes(saved.read_bytes()[:10])
    pipe = scratch / "pipe.rilv"
    os.mkfifo(pipe)
    for refused in (damaged, pipe):
        game.key("ctrl+o")
        dialog = game.choose_file("Ctrl+O", refused)
        game.wait_dialog("refusing %s" % refused.name, opener=dialog)
        game.key("Return")
        game.only_the_game("the message refusing %s" % refused.name)
        poll(lambda: game.tap_and_tank() == (tap, tank), "refusing %s changed the game" % refused.name)

    # The game saved again differs from the first save once the clock has ticked.
    old = scratch / "old.rilv"
    shutil.copy(saved, old)
    game.look()
    face = game.crop(f.clock)
    poll(lambda: game.look() and game.crop(f.clock) != face, "the clock stands")
    game.key("ctrl+s")
    dialog = game.choose_file("Ctrl+S", saved)
    game.wait_dialog("the question before replacing", opener=dialog)
    game.key("shift+Tab", "Return")  # from No to Yes
    poll(lambda: saved.read_bytes() != old.read_bytes(), "the existing file was not replaced")
    game.only_the_game("replacing a file")
    assert saved.stat().st_size == f.saved_game_bytes


@managers
def test_win(manager, game):
    """A laid path from the tap to the tank wins the level, and the next one is set up."""
    won = winning_game()
    path = won.write(game.session.scratch / "win.rilv")
    load(game, path, "opening the winning game")
    wins_the_level(game, won)


@pytest.mark.parametrize("manager", ["openbox"])
def test_keyboard(manager, game):
    """Under openbox, with the keyboard alone: the arrows and Space lay a path of horizontal
    pieces from the tap to the tank in row 0, laying whatever is offered until a horizontal
    piece is; the level is won. On the next, a piece laid and the water let run lose it."""
    f = layout()
    first, last_column = f.player_columns[0], f.player_columns[-1]
    # Level 1 ticks once a second, so a look at the screen fits between two ticks even on a
    # busy machine, and about 48 ticks of the 120 go by on average; a horizontal piece in the
    # last row shows what one looks like.
    keys = SavedGame(minutes=2, seconds=0, level=1, offered=HORIZONTAL,
                     kinds={(0, 0): TAP, (0, f.columns - 1): TANK, (f.rows - 1, last_column): HORIZONTAL})
    path = keys.write(game.session.scratch / "keys.rilv")
    # The records are full of higher results, so that the loss asks no name.
    full_records(game.session)
    # A game's first piece is offered first: a piece still due would replace the one the
    # file offers at the first tick after the load.
    new_game(game)
    load(game, path, "opening the game for the keyboard")
    poll(lambda: game.tap_and_tank() == (0, 0), "the game for the keyboard does not show")
    game.look()
    horizontal = game.square_inner(f.rows - 1, last_column)
    blank = game.blank(f.inside(f.panel, f.INNER))
    state = {"column": first, "panel": None, "face": None}

    def next_offer():
        """What the panel shows once the clock has ticked after a lay is what Space lays: that
        tick offers the next piece and draws it before the clock's new time shows."""
        game.look()
        face = game.crop(f.clock)
        poll(lambda: game.look() and game.crop(f.clock) != face, "the clock stands")
        state["panel"], state["face"] = game.panel_inner(), game.crop(f.clock)
        assert state["panel"] != blank, "no piece offered after a tick"

    def go_to(column):
        while state["column"] < column:
            game.key("Right")
            state["column"] += 1
        while state["column"] > column:
            game.key("Left")
            state["column"] -= 1

    def space_lays(row, column, what):
        """Space on the square, which must then show the piece the panel offered. On a loaded
        machine the next tick may come between the look at the panel and the key, and Space
        then lays the piece that tick offered: once the clock shows that tick, any change."""
        before = game.square_inner(row, column)
        game.key("space")

        def laid():
            game.look()
            shown = game.square_inner(row, column)
            return shown == state["panel"] or (game.crop(f.clock) != state["face"] and shown != before)
        poll(laid, what)

    # Until the horizontal piece is offered, each offer is laid on the first square still
    # wanting one, to have the next offered. Once it is, Space lays it on every square that
    # wants one before the next tick: after a lay the panel is empty, and Space lays the last
    # offered piece again, as a drop from the empty panel does.
    for round_ in range(10):
        game.look()
        want = [c for c in f.player_columns if game.square_inner(0, c) != horizontal]
        if not want:
            break
        assert round_ < 9, "columns %s still want a horizontal piece" % want
        for _ in range(60):
            next_offer()
            if state["panel"] == horizontal:
                break
            go_to(want[0])
            space_lays(0, state["column"], "Space laid nothing in column %d" % state["column"])
        else:
            raise AssertionError("no horizontal piece offered in 60 ticks")
        last = game.square_inner(0, want[-1])
        for c in want:
            go_to(c)
            game.key("space")
        # Once the last lay shows, the next round looks again: a tick during the keys may have
        # offered another piece for the last squares. The same piece again shows no change,
        # hence no failure here.
        holds(lambda: game.look() and game.square_inner(0, state["column"]) != last, 3)
    go_to(last_column)
    game.look()
    top = f.square_rect(0, last_column)
    ring = [game.pixel(top[0] + top[2] // 2, top[1] + inset) for inset in CURSOR_RINGS]
    assert ring == ["000000", CURSOR_COLOUR], "the cursor on column %d shows as %s" % (last_column, ring)
    shots = os.environ.get("RILVO_SHOTS")
    if shots:  # the picture of the laid path (docs/keyboard.png comes from it)
        game.shown.image.save(Path(shots) / "keyboard.png")
    game.key("ctrl+w")
    game.wait_dialog("the release after the keyboard's path")
    game.key("Return")
    game.only_the_game("the level won with the keyboard")
    poll(game.shows_a_field, "no new field after the keyboard's win")

    next_offer()
    game.key("Down")
    space_lays(1, last_column, "Space laid nothing on the next level")
    game.key("ctrl+w")
    game.wait_dialog("the release of a lost level")
    game.key("Return")
    game.only_the_game("the level lost with the keyboard")
    poll(lambda: game.painted() and game.navy_row(0) is None, "the field was not cleared after the keyboard's loss")
    game.key("ctrl+n")
    poll(game.shows_a_field, "no new game after the keyboard's loss")


# The cursor is a black ring and a yellow one inside it, this far inside the square.
CURSOR_RINGS = (3, 5)
CURSOR_COLOUR = "ffd600"


@managers
def test_resize_and_quit(manager, game):
    """A resize keeps the field, and the shortcuts still reach the game; Ctrl+E ends it with 0."""
    f = layout()
    new_game(game)
    size = (f.outer[0] + 90, f.outer[1] + 48)
    xdotool("windowsize", game.wid, *size)
    middle = f.field_top + f.square * f.rows // 2

    def resized():
        game.read_geometry()
        return (game.width, game.height) == size and game.painted() and game.pixel(f.player_right, middle) == "000000"
    poll(resized, lambda: "the window is %d x %d, not %d x %d, or shows no field" % (game.width, game.height, *size))
    game.key("ctrl+w")
    game.wait_dialog("Ctrl+W after a resize")
    game.key("Return")
    game.only_the_game("the message after the resize")
    game.key("ctrl+e")
    assert game.exit_code() == 0
