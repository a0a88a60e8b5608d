# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The records in the real game under openbox: a level won and a loss, the name box with a
name typed, the table with the new row selected, read through the accessibility bus as a
screen reader reads it; with the mouse, then with the keys alone. And two games that end
games side by side, many times, with one records file: every result is counted."""
import os
import subprocess

import pyatspi
import pytest

from a11ybus import A11Y_ON, active_game, find
from desktop import poll, xdotool
from records import read_records, records_file
from savegame import winning_game
from test_desktop import load

# Latin: letters missing from the X server's keymap, which xdotool maps on the fly, come too
# late under load and type nothing. The widget tests and rilvo.exe under wine, whose
# keyboard has Russian keys, type Cyrillic names.
NAME = "Vera Pavlova"


@pytest.fixture
def game(openbox, a11y_bus, launch):
    g = launch(env=A11Y_ON)
    g.find_window()
    poll(g.painted, "no first frame")
    g.app = active_game()
    return g


def dialog(game, title):
    """The game's dialog of that title on the accessibility bus, once it has the keys."""
    found = poll(lambda: find(game.app, pyatspi.ROLE_DIALOG, title), "no dialog «%s» on the bus" % title)
    game.wait_dialog("the dialog «%s»" % title)
    return found


def tree(root):
    """The roles and names under root, for a failure's message."""
    return [(a.getRoleName(), a.name) for a in pyatspi.findAllDescendants(root, lambda a: True)]


def click(accessible):
    """A click in the middle of the object, where a player points at it."""
    x, y, w, h = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", x + w // 2, y + h // 2, "click", 1)


def read_table(box):
    """What a screen reader reads of the table: its headers, its rows, the rows selected and
    the totals."""
    table = poll(lambda: find(box, pyatspi.ROLE_TABLE, "Десять лучших результатов"), "no table of records").queryTable()
    headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
    rows = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)] for r in range(table.nRows)]
    totals = poll(lambda: find(box, pyatspi.ROLE_LABEL, "Сыграно игр: .*"), "no totals").name
    return headers, rows, list(table.getSelectedRows()), totals


def win_and_lose(game, release, close_box):
    """The loaded winning game's level won, the next lost: release lets the water run,
    close_box closes the message that follows."""
    won = winning_game()
    load(game, won.write(game.session.scratch / "win.rilv"), "opening the winning game")
    poll(lambda: game.tap_and_tank() == (won.row_of(6), won.row_of(7)), "the winning game does not show")
    release()
    game.wait_dialog("the winning release")
    close_box()
    poll(lambda: game.shows_a_field() and game.tap_and_tank() != (won.row_of(6), won.row_of(7))
         or game.tap_and_tank()[0] is not None and not game.others(), "no next level after the win")
    game.only_the_game("the won level's message")
    release()
    game.wait_dialog("the losing release")
    close_box()


def check_table(game, box):
    headers, rows, selected, totals = read_table(box)
    assert headers == ["Имя", "Уровень", "Дата и время"], headers
    assert [r[:2] for r in rows] == [[NAME, "2"]], rows
    assert selected == [0], "the new row is not the one selected: %s" % selected
    assert totals == "Сыграно игр: 1. Пройдено уровней: 1.", totals
    games, levels, last, records = read_records(records_file(game.session))
    assert (games, levels, last, [(r[0], r[2]) for r in records]) == (1, 1, NAME, [(2, NAME)])


def test_win_and_loss(game):
    """With the mouse: «Пуск воды» and the boxes' OK clicked, the name typed and OK clicked,
    the table closed with «Закрыть»."""
    def release():
        click(poll(lambda: find(game.app, pyatspi.ROLE_PUSH_BUTTON, "Пуск воды"), "no «Пуск воды»"))

    def close_box():
        box = poll(lambda: find(game.app, pyatspi.ROLE_ALERT) or find(game.app, pyatspi.ROLE_DIALOG, "Rilvo"),
                   "no message box on the bus")
        click(poll(lambda: find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"), "no OK in the box"))

    win_and_lose(game, release, close_box)
    box = dialog(game, "Новый рекорд")
    edit = poll(lambda: find(box, pyatspi.ROLE_TEXT, "(?s).*"),
                lambda: "no name to type in %s" % tree(box))
    suggested = edit.queryText().getText(0, -1)
    assert suggested, "no name offered"
    # The offered name is selected: what is typed replaces it.
    xdotool("type", "--delay", 20, NAME)
    poll(lambda: edit.queryText().getText(0, -1) == NAME, lambda: "the name reads «%s»" % edit.queryText().getText(0, -1))
    click(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    table = dialog(game, "Рекорды")
    check_table(game, table)
    click(find(table, pyatspi.ROLE_PUSH_BUTTON, "Закрыть"))
    game.only_the_game("the table of records")


def test_keys_alone(game):
    """With the keys alone: Ctrl+W and Return, the name typed and Return, the table closed with
    Return; Ctrl+H opens it again and Esc closes it."""
    win_and_lose(game, lambda: game.key("ctrl+w"), lambda: game.key("Return"))
    dialog(game, "Новый рекорд")
    xdotool("type", "--delay", 20, "  %s  " % NAME)  # trimmed
    game.key("Return")
    table = dialog(game, "Рекорды")
    check_table(game, table)
    game.key("Return")
    game.only_the_game("Return in the table")
    game.key("ctrl+h")
    table = dialog(game, "Рекорды")
    headers, rows, selected, totals = read_table(table)
    assert [r[:2] for r in rows] == [[NAME, "2"]] and selected == [], (rows, selected)
    game.key("Escape")
    game.only_the_game("Esc in the table")


def test_two_games_side_by_side(tmp_path):
    """Two games, each ending 150 games one after the other, with the same file: the totals
    count every game and every level won, and the rows are the ten best of them all."""
    driver = os.environ["RILVO_RECORDS_DRIVER"]
    path = tmp_path / "Пользователь" / "records.txt"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    games = [subprocess.Popen([driver, str(path), "150", str(seed)], env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True) for seed in (1, 2)]
    results = []
    for g in games:
        out, _ = g.communicate(timeout=240)
        assert g.returncode == 0, "a game failed:\n" + out
        results += [tuple(int(v) for v in line.split()) for line in out.splitlines()]
    assert len(results) == 300
    played, won, _, rows = read_records(path)
    assert (played, won) == (300, sum(w for _, w in results))
    assert [r[0] for r in rows] == sorted((level for level, _ in results), reverse=True)[:10]
    assert sorted(p.name for p in path.parent.iterdir()) == ["records.txt"], "something left beside the file"
