# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""rilvo.exe (RILVO_WINDOWS_GAME) and its installer (RILVO_WINDOWS_SETUP) under wine, with
Windows' display language English and Russian: wine takes it from the locale that it starts
in, made here with localedef (Debian's locales holds the definitions). The game speaks that
language without being told; the installer's pages do too, and its welcome page shows the
game's own picture (RILVO_WINDOWS_PICTURE, the bitmap the build drew). With RILVO_SHOTS set,
a screenshot of each goes there."""
import os
import subprocess
from pathlib import Path

import pytest
from PIL import Image

from desktop import client_corner, outer_geometry, poll, windows, xdotool
from running import Game
from wine import WINE, Wine

EXE = os.environ.get("RILVO_WINDOWS_GAME")
SETUP = os.environ.get("RILVO_WINDOWS_SETUP")
PICTURE = os.environ.get("RILVO_WINDOWS_PICTURE")
LOCALES = {"en": "en_US.UTF-8", "ru": "ru_RU.UTF-8"}
GAME_TITLE = {"en": "Rilvo", "ru": "игра Rilvo"}
HELP_TITLE = {"en": "How to Play", "ru": "Как играть"}
SETUP_TITLE = {"en": "Rilvo Setup", "ru": "Установка Rilvo"}
languages = pytest.mark.parametrize("language", ["en", "ru"])


@pytest.fixture(scope="module")
def locales(tmp_path_factory):
    """A folder of the two locales, for LOCPATH."""
    folder = tmp_path_factory.mktemp("locales")
    for name in LOCALES.values():
        source = name.split(".")[0]
        made = subprocess.run(["localedef", "-i", source, "-f", "UTF-8", str(folder / name)],
                              capture_output=True, text=True)
        assert (folder / name / "LC_MESSAGES").exists(), "localedef made no %s: %s" % (name, made.stderr)
    return folder


@pytest.fixture
def wine(openbox):
    prefix = Wine(openbox)
    yield prefix
    prefix.close()


def in_language(locales, language):
    """The environment of a Windows program whose display language is `language`."""
    return {"LOCPATH": str(locales), "LC_ALL": LOCALES[language], "RILVO_LANGUAGE": None}


def title(window):
    return xdotool("getwindowname", window).strip()


def keep_shot(session, window, what):
    folder = os.environ.get("RILVO_SHOTS")
    if folder:
        session.shot(*outer_geometry(window)).image.save(Path(folder, "windows-%s.png" % what))


@pytest.mark.skipif(not EXE, reason="no rilvo.exe: RILVO_WINDOWS_GAME names it")
@languages
def test_game(language, wine, locales):
    """The game, the help page at F1 (closed with Esc) in the display language; Ctrl+E ends it."""
    process = wine.start("rilvo", os.path.realpath(EXE), qt={"QT_QPA_PLATFORM": "windows"},
                         env=in_language(locales, language))
    game = Game(wine.session, process)
    game.find_window()
    poll(game.painted, "no first frame")
    poll(lambda: title(game.wid) == GAME_TITLE[language],
         lambda: "the window is titled «%s», not «%s»" % (title(game.wid), GAME_TITLE[language]))
    keep_shot(wine.session, game.wid, "game-" + language)
    game.key("F1")
    page = game.wait_dialog("F1")
    poll(lambda: title(page) == HELP_TITLE[language],
         lambda: "the help page is titled «%s», not «%s»" % (title(page), HELP_TITLE[language]))
    keep_shot(wine.session, page, "help-" + language)
    game.key("Escape")
    game.only_the_game("the help page")
    game.key("ctrl+e")
    assert game.exit_code() == 0


def setup_window():
    found = [w for w in windows("setup") if title(w)]
    return found[0] if found else None


@pytest.mark.skipif(not SETUP or not Path(SETUP).is_file(),
                    reason="no installer: RILVO_WINDOWS_SETUP names it once windows-package.sh has made it")
@languages
def test_installer_pages(language, wine, locales):
    """The welcome page with the game's picture, the licence and the choice of who to install
    for, each in the display language; the installer is left at the third page."""
    wine.session.start("setup", [WINE, os.path.realpath(SETUP)],
                       env=dict({k: v for k, v in os.environ.items() if k != "RILVO_LANGUAGE"},
                                LOCPATH=str(locales), LC_ALL=LOCALES[language]),
                       cwd=wine.session.scratch)
    window = poll(setup_window, "no installer window")
    poll(lambda: title(window) == SETUP_TITLE[language],
         lambda: "the installer is titled «%s», not «%s»" % (title(window), SETUP_TITLE[language]))
    x, y = client_corner(window)

    def shows_the_picture():
        if not PICTURE:
            return True
        picture = Image.open(PICTURE).convert("RGB")
        shown = wine.session.shot(x, y, *picture.size).image
        same = sum(a == b for a, b in zip(shown.getdata(), picture.getdata()))
        return same > 0.9 * picture.size[0] * picture.size[1]
    poll(shows_the_picture, "the welcome page does not show the game's picture at its left")
    pages = []
    for page in ("welcome", "licence", "mode"):
        if pages:
            xdotool("key", "Return")  # Next, then I Agree
        poll(lambda: wine.session.shot(*outer_geometry(window)).image.tobytes() not in pages,
             "the installer does not go on to its %s page" % page)
        poll(lambda: title(window) == SETUP_TITLE[language], "the %s page's title is «%s»" % (page, title(window)))
        pages.append(wine.session.shot(*outer_geometry(window)).image.tobytes())
        keep_shot(wine.session, window, "setup-%s-%s" % (page, language))
