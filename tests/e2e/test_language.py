# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game in the player's language under openbox, chosen by LANGUAGE as a desktop sets it:
English, and Russian, the game's own. Read through the accessibility bus as a screen reader
reads it: the window and its commands, the field, a save and an open through Qt's dialog, a
won level's message, About, the help page (F1, closed with Esc) and the records; the keys are
the same in both. With RILVO_SHOTS set, a screenshot of the window and of the help page in each language
goes there."""
import os
import re
from pathlib import Path

import pyatspi
import pytest

from a11ybus import A11Y_ON, active_game, field_table, find
from desktop import poll, xdotool
from layout import layout
from savegame import TANK, TAP, winning_game
from test_desktop import new_game

TEXTS = {
    "en": {
        "title": "Rilvo",
        "menus": ["File", "Open", "Save As...", "Exit", "Game", "New", "Release water", "Pause", "Records", "Help",
                  "How to Play", "About"],
        "buttons": ["New game", "Open", "Save As...", "Release water"],
        "tap": ": tap", "paused": "Paused", "resumed": r"Game resumed, 1:\d\d left", "clock": r"Time \d:\d\d", "save": "Save As", "open": "Open",
        "won": "You connected the pipes.\nYou won!\nOn to the next level.",
        "about": "About", "version": "Version 1.0", "help": "How to Play", "rules": "Lead the water",
        "records": "Records", "ten": "The ten best results",
    },
    "ru": {
        "title": "игра Rilvo",
        "menus": ["Файл", "Открыть", "Сохранить как...", "Выход", "Игра", "Новая", "Пуск воды", "Пауза", "Рекорды", "?",
                  "Как играть", "About"],
        "buttons": ["Новая игра", "Открыть", "Сохранить как...", "Пуск воды"],
        "tap": ": кран", "paused": "Пауза", "resumed": r"Игра продолжается, 1:\d\d", "clock": r"Время \d:\d\d", "save": "Сохранить как", "open": "Открыть",
        "won": "Вы правильно соединили трубы.\nВы выйграли.\nСледующий уровень.",
        "about": "About", "version": "Версия 1.0", "help": "Как играть", "rules": "Проведите воду",
        "records": "Рекорды", "ten": "Десять лучших результатов",
    },
}
CYRILLIC = re.compile("[\u0400-\u04ff]")


def names(root):
    """Every name under an accessible object."""
    found = []

    def walk(node, depth=0):
        if node is None or depth > 12:
            return
        if node.name:
            found.append(node.name)
        for child in node:
            walk(child, depth + 1)
    walk(root)
    return found


def window_name(window):
    return xdotool("getwindowname", window).strip()


def keep_shot(game, what):
    folder = os.environ.get("RILVO_SHOTS")
    if folder:
        game.session.shot().image.save(Path(folder, "language-%s.png" % what))


@pytest.mark.parametrize("language", ["en", "ru"])
def test_played_in_the_language(language, openbox, a11y_bus, launch):
    t = TEXTS[language]
    f = layout()
    game = launch(env=dict(A11Y_ON, LANGUAGE=language, RILVO_LANGUAGE=None))
    game.find_window()
    app = active_game()
    frame = find(app, pyatspi.ROLE_FRAME)
    assert frame.name == t["title"]
    menus = [m.name for m in pyatspi.findAllDescendants(frame, lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM)]
    assert menus == t["menus"], menus
    buttons = [b.name.replace("&", "") for b in
               pyatspi.findAllDescendants(frame, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)]
    assert buttons[:4] == t["buttons"], buttons

    # A new game, read as a screen reader reads it: no name left in the other language.
    new_game(game)
    cells = field_table(app)
    poll(lambda: any(cells.getAccessibleAt(r, 0).name.endswith(t["tap"]) for r in range(f.rows)),
         "no square names the tap «%s»" % t["tap"])
    poll(lambda: find(app, pyatspi.ROLE_STATIC, t["clock"]) or find(app, pyatspi.ROLE_LABEL, t["clock"]),
         "no clock reading «%s»" % t["clock"])
    # P pauses in either language, and the reader hears it; P again goes on.
    game.key("p")
    poll(lambda: find(app, pyatspi.ROLE_TABLE, t["paused"]), "P: the field does not read «%s»" % t["paused"])
    game.key("p")
    poll(lambda: find(app, pyatspi.ROLE_TABLE, t["resumed"]), "P again: the field does not read «%s»" % t["resumed"])
    if language == "en":
        russian = [n for n in names(frame) if CYRILLIC.search(n)]
        assert not russian, "Russian names in the English game: %s" % russian[:5]
    game.look()
    keep_shot(game, language)

    # Save As and Open through Qt's dialog, in the same language.
    saved = game.session.scratch / "saved.rilv"
    game.key("ctrl+s")
    dialog = game.wait_dialog("Ctrl+S")
    assert window_name(dialog) == t["save"]
    xdotool("type", "--delay", 5, str(saved))
    xdotool("key", "Return")
    game.only_the_game("Save As")
    poll(lambda: saved.exists() and saved.stat().st_size == f.saved_game_bytes, "no saved game")

    won = winning_game()
    path = won.write(game.session.scratch / "win.rilv")
    game.key("ctrl+o")
    dialog = game.wait_dialog("Ctrl+O")
    assert window_name(dialog) == t["open"]
    xdotool("type", "--delay", 5, str(path))
    xdotool("key", "Return")
    game.only_the_game("Open")
    rows = (won.row_of(TAP), won.row_of(TANK))
    poll(lambda: game.tap_and_tank() == rows, "the winning game does not show")
    game.key("ctrl+w")
    game.wait_dialog("the winning release")
    poll(lambda: find(app, pyatspi.ROLE_LABEL, re.escape(t["won"])), "no box says «%s»" % t["won"])
    game.key("Return")
    game.only_the_game("the won level's message")

    # About, then the help page, which a screen reader reads from its first line.
    game.key("ctrl+a")
    about = game.wait_dialog("Ctrl+A")
    assert window_name(about) == t["about"]
    poll(lambda: find(app, pyatspi.ROLE_LABEL, re.escape(t["version"])), "About has no «%s»" % t["version"])
    game.key("Return")
    game.only_the_game("About")

    game.key("F1")
    help_page = game.wait_dialog("F1")
    assert window_name(help_page) == t["help"]

    def page():
        # Qt gives a read-only page the role of a label, with its text.
        for role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT, pyatspi.ROLE_DOCUMENT_TEXT):
            node = find(app, role, re.escape(t["help"]))
            if node is not None:
                text = node.queryText()
                return text.getText(0, text.characterCount)
        return None
    text = poll(page, "the reader finds no page named «%s»" % t["help"])
    assert text.startswith(t["rules"]) and "Ctrl+W" in text, text[:200]
    if language == "en":
        assert not CYRILLIC.search(text), text
    keep_shot(game, language + "-help")
    game.key("Escape")
    game.only_the_game("the help page")

    # The records, by their key in either language.
    game.key("ctrl+h")
    records = game.wait_dialog("Ctrl+H")
    assert window_name(records) == t["records"]
    poll(lambda: find(app, pyatspi.ROLE_TABLE, re.escape(t["ten"])), "no table «%s»" % t["ten"])
    keep_shot(game, language + "-records")
    game.key("Escape")
    game.only_the_game("the records")
