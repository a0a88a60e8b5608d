# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game built for Windows, rilvo.exe (RILVO_WINDOWS_GAME names it), under wine on Xvfb
with Qt's windows platform, openbox managing its windows, played with xdotool as
test_desktop.py plays the Linux game: the window's place, About, a new game and a lay with
the keys and one with the mouse, Save As and Open through Windows' own dialogs, a win, Ctrl+E.
Each test starts the game afresh in a wine prefix of its own (wine.py); test_files plays Save
As and Open on one game. test_same_as_linux plays the Linux game (RILVO_GAME) and rilvo.exe
in turn on one saved game: the field shows the same pixels, and each loads and saves again
the other's file byte for byte."""
import os
import subprocess
from pathlib import Path

import pytest

from desktop import client_corner, outer_geometry, poll, run, xdotool
from layout import layout
from records import read_records
from running import Game
from savegame import TANK, TAP, Game as SavedGame, winning_game
from test_desktop import new_game, off_the_field, wins_the_level
from wine import Wine, typed, windows_path

EXE = os.environ.get("RILVO_WINDOWS_GAME")
pytestmark = pytest.mark.skipif(not EXE, reason="no rilvo.exe: RILVO_WINDOWS_GAME names it")


@pytest.fixture
def wine(openbox):
    prefix = Wine(openbox)
    yield prefix
    prefix.close()


@pytest.fixture
def launch_exe(wine):
    def start(exe=EXE, env=None):
        assert Path(exe).is_file(), "no rilvo.exe at %s" % exe
        process = wine.start("rilvo", os.path.realpath(exe), qt={"QT_QPA_PLATFORM": "windows"}, env=env)
        game = Game(wine.session, process)
        game.wine = wine
        return game
    return start


def shown(game):
    """The game once its window has the keys and its first frame is on screen."""
    game.find_window()
    poll(game.painted, "no first frame")
    return game


@pytest.fixture
def game(launch_exe):
    return shown(launch_exe())


def centred(wine, window):
    """Whether Windows has the window's frame where the work area's space is split evenly,
    as the toolkit centres."""
    (x, y, w, h), (left, top, width, height) = wine.frame(window)
    return (x, y) == (left + (width - w) // 2, top + (height - h) // 2)


def choose_file(game, what, path):
    """Types a full path into the file dialog that opens and presses Return, once the dialog
    stands still: Windows' dialog takes the keys before it has filled its list and its name
    box, and keys typed meanwhile are lost. Under wine, keys typed 5 ms apart may lose their
    shift: they go 25 ms apart."""
    dialog = game.wait_dialog(what)
    last = [None]

    def still():
        shot = game.session.shot(*outer_geometry(dialog))
        face = shot.image.tobytes()
        settled, last[0] = face == last[0] and len(shot.image.getcolors(1 << 16) or ()) > 2, face
        return settled
    poll(still, "the dialog after %s does not stand still" % what)
    xdotool("type", "--delay", 25, str(path))
    xdotool("key", "Return")
    return dialog


def open_file(game, path, what, choose=choose_file):
    game.key("ctrl+o")
    choose(game, "Ctrl+O", path)
    game.only_the_game(what)


def test_start(wine, game):
    """The window stands centred by its frame, which has the window's outer size."""
    poll(lambda: centred(wine, game.wid), lambda: "the window's frame and the work area: %s" % (wine.frame(game.wid),))
    (_, _, w, h), _ = wine.frame(game.wid)
    assert (w, h) == layout().outer, "Windows' frame of the window is %dx%d" % (w, h)


def test_about(wine, game):
    """About has the keys, centred; Return closes it and gives the keys back."""
    game.key("ctrl+a")
    about = game.wait_dialog("Ctrl+A")
    poll(lambda: centred(wine, about), lambda: "About's frame and the work area: %s" % (wine.frame(about),))
    game.key("Return")
    game.only_the_game("About")


def test_lays(game):
    """On a new game, the arrows and Space lay the offered piece on the cursor's square, and
    a drag from the panel lays it where the button is let go."""
    f = layout()
    new_game(game)
    game.key("Down", "Right", "space")  # from row 0, column 1
    poll(lambda: game.look() and game.walls_in(1, 2), "Space laid nothing on row 1, column 2")

    target = f.middle(f.square_rect(3, 4))
    assert not game.walls_in(3, 4)
    xdotool_drag(game, f.middle(f.panel), target)
    off_the_field(game)
    poll(lambda: game.look() and game.walls_in(3, 4), "the dropped piece does not show")


def xdotool_drag(game, start, end):
    """Presses the left button at start, moves to end until the drag shows there, lets go."""
    before = game.square(*field_square(end))
    xdotool("mousemove", *game.point(*start), "mousedown", 1)
    # Every look moves the pointer again, a pixel either way, as the drag may take the
    # pointer only after the first motion has gone by.
    nudge = [0]

    def follows():
        nudge[0] = 1 - nudge[0]
        xdotool("mousemove", *game.point(end[0] + nudge[0], end[1]))
        return game.look() and game.square(*field_square(end)) != before
    poll(follows, "the dragged picture does not follow the pointer")
    xdotool("mouseup", 1)


def field_square(point):
    f = layout()
    return (point[1] - f.field_top) // f.square, f.column_at(point[0])


def test_files(game):
    """On one game: Save As through Windows' dialog to a Cyrillic name typed without an
    extension saves NAME.rilvo; a loss clears the field; Open of that file brings the game
    back."""
    f = layout()
    scratch = game.wine.files
    tap, tank = new_game(game)
    saved = scratch / "партия.rilvo"

    game.key("ctrl+s")
    choose_file(game, "Ctrl+S", typed(scratch / "партия"))
    poll(lambda: saved.exists() and saved.stat().st_size == f.saved_game_bytes,
         lambda: "no saved file of %d bytes, the folder holds %s" % (f.saved_game_bytes, sorted(p.name for p in scratch.iterdir())))
    assert SavedGame.decode(saved.read_bytes()).row_of(TAP) == tap, "the file's tap is not in row %d" % tap
    game.only_the_game("Save As")

    game.key("ctrl+w")
    game.wait_dialog("Ctrl+W")
    game.key("Return")
    game.only_the_game("the lost game's message")
    poll(lambda: game.painted() and game.navy_row(0) is None, "the field was not cleared after the loss")

    open_file(game, typed(saved), "Open")
    poll(lambda: game.tap_and_tank() == (tap, tank),
         lambda: "the loaded game shows the tap and the tank in rows %s, not %s" % (game.tap_and_tank(), (tap, tank)))


def test_win(game):
    """A saved winning game, loaded and let run, wins the level; the next one is set up."""
    won = winning_game()
    path = won.write(game.wine.files / "win.rilv")
    open_file(game, typed(path), "opening the winning game")
    wins_the_level(game, won)


def named_window(game, title, what):
    """The game's window of that title, once it has the keys."""
    def found():
        w = game.wait_dialog(what)
        return w if xdotool("getwindowname", w).strip() == title else None
    return poll(found, "no window «%s» with the keys after %s" % (title, what))


def test_records(game):
    """A winning game loaded, its level won and the next lost: «Новый рекорд» takes a Cyrillic
    name typed, the table shows it and Return closes it; Ctrl+H shows it again and Esc closes
    it. The table is in %APPDATA%\\Rilvo\\records.txt, as UTF-8 text."""
    won = winning_game()
    open_file(game, typed(won.write(game.wine.files / "win.rilv")), "opening the winning game")
    wins_the_level(game, won)
    game.key("ctrl+w")
    game.wait_dialog("the losing release")
    game.key("Return")
    named_window(game, "Новый рекорд", "the loss's message")
    xdotool("type", "--delay", 25, "Вера")
    game.key("Return")
    named_window(game, "Рекорды", "the name")
    game.key("Return")
    game.only_the_game("the table of records")
    files = list(game.wine.prefix.glob("drive_c/users/*/AppData/Roaming/Rilvo/records.txt"))
    assert len(files) == 1, "no records in %APPDATA%: %s" % files
    games, levels, last, rows = read_records(files[0])
    assert (games, levels, last, [(r[0], r[2]) for r in rows]) == (1, 1, "Вера", [(2, "Вера")])
    assert sorted(p.name for p in files[0].parent.iterdir()) == ["records.txt"]
    game.key("ctrl+h")
    named_window(game, "Рекорды", "Ctrl+H")
    game.key("Escape")
    game.only_the_game("Esc in the table")


def test_quit(game):
    """Ctrl+E ends the game with status 0."""
    new_game(game)
    game.key("ctrl+e")
    assert game.exit_code() == 0


# --- the Linux game and rilvo.exe on one saved game

def field_pixels(game):
    """The field with its frame, as a fresh screenshot shows it."""
    f = layout()
    off_the_field(game)
    poll(game.painted, "no field on screen")
    x, y, w, h = game.rect((f.field_left, f.frame_top, f.square * f.columns,
                            f.field_bottom - f.frame_top + f.frame_width))
    return game.shown.image.crop((x - game.shown.x, y - game.shown.y, x - game.shown.x + w, y - game.shown.y + h))


def resave(game, source, folder, where, choose, stem):
    """Opens source and saves the game at once, in a new folder of the given name, under stem
    typed without an extension; where(path) is the path as the game is told
    it, choose(game, what, path) types it into the file dialog. The clock runs from the load
    on, and a tick before Save As changes the clock and the offered piece: so it tries again
    until the saved clock is the file's, up to five times, and returns that file."""
    f = layout()
    loaded = SavedGame.decode(source.read_bytes())
    for attempt in range(5):
        into = folder.with_name("%s-%d" % (folder.name, attempt))
        into.mkdir()
        target = into / (stem + ".rilvo")
        open_file(game, where(source), "opening %s" % source.name, choose)
        game.key("ctrl+s")
        choose(game, "Ctrl+S", where(into / stem))
        poll(lambda: target.exists() and target.stat().st_size == f.saved_game_bytes,
             "no saved file of %d bytes at %s" % (f.saved_game_bytes, target.name))
        game.only_the_game("Save As")
        saved = SavedGame.decode(target.read_bytes())
        if (saved.minutes, saved.seconds) == (loaded.minutes, loaded.seconds):
            return target
    raise AssertionError("the clock ticked before each of five saves after the load")


def linux_choose(game, what, path):
    """Qt's own file dialog of the Linux game, as test_desktop.py types into it."""
    return game.choose_file(what, path)


def compare_fields(linux, windows, artefacts):
    if linux.tobytes() == windows.tobytes():
        return
    differ = [(x, y) for y in range(linux.height) for x in range(linux.width)
              if linux.getpixel((x, y)) != windows.getpixel((x, y))]
    if artefacts:
        folder = Path(artefacts)
        folder.mkdir(parents=True, exist_ok=True)
        linux.save(folder / "field-linux.png")
        windows.save(folder / "field-windows.png")
    raise AssertionError("%d of %d pixels of the field differ, the first at %s: %s on Linux, %s on Windows"
                         % (len(differ), linux.width * linux.height, differ[0], linux.getpixel(differ[0]),
                            windows.getpixel(differ[0])))


def test_same_as_linux(wine, launch, launch_exe):
    """A saved game is loaded and saved again by the Linux game, then by rilvo.exe, then by
    the Linux game again: each file is the one before it, byte for byte, and rilvo.exe shows
    the same field, pixel for pixel, as the Linux game at scale 1."""
    scratch = wine.files
    first = winning_game().write(scratch / "first.rilv")
    rows = (winning_game().row_of(TAP), winning_game().row_of(TANK))

    def played(game, source, name, where, choose, stem):
        """source loaded, the field's pixels, and the file of the game saved again."""
        saved = resave(game, source, scratch / name, where, choose, stem)
        poll(lambda: game.tap_and_tank() == rows, "the loaded game does not show")
        pixels = field_pixels(game)
        game.key("ctrl+e")
        assert game.exit_code() == 0
        return pixels, saved

    linux_pixels, from_linux = played(shown(launch()), first, "linux", str, linux_choose, "saved")
    assert from_linux.read_bytes() == first.read_bytes(), "the Linux game saved another game than it loaded"
    windows_pixels, from_windows = played(shown(launch_exe()), from_linux, "windows", typed, choose_file,
                                          "сохранено")
    assert from_windows.read_bytes() == from_linux.read_bytes(), \
        "rilvo.exe saved other bytes than the Linux game's file it loaded"
    compare_fields(linux_pixels, windows_pixels, os.environ.get("RILVO_E2E_ARTEFACTS"))
    # That very file, by a second name, and Latin names on Linux: Cyrillic typed by xdotool
    # reaches Qt's own dialog there only in part. Under wine, nothing Latin follows it, as
    # xdotool's return to the English keys comes too late for the next letter.
    latin = scratch / "from-windows.rilv"
    os.link(from_windows, latin)
    _, again = played(shown(launch()), latin, "linux-again", str, linux_choose, "saved")
    assert again.read_bytes() == from_windows.read_bytes(), \
        "the Linux game saved other bytes than rilvo.exe's file it loaded"


@pytest.mark.parametrize("scheme", ["dark", "light"])
def test_scheme(wine, launch_exe, scheme):
    """With the apps' scheme of Windows' settings (AppsUseLightTheme 0 or 1) the game starts
    in that look: played with the mouse and the keys, every text and element readable, the
    box and About in the same look; the other scheme set while it runs redraws it at once, and
    a paused game stays paused through a change each way. The title bar: wine keeps no dark
    title bar and the window manager draws the frame, so that what shows is what the game asks
    of Windows (DwmSetWindowAttribute, recorded on its way), dark or light with each look on
    its window; where Windows says what it keeps, that too."""
    from test_scheme import plays_readably, stays_paused, turns
    set_scheme(scheme)
    record = wine.session.scratch / "dwm.json"
    game = launch_exe(recording_copy(wine.session.scratch / "recording"),
                      env={"RILVO_DWM_RECORD": windows_path(record)})
    plays_readably(game, wine.session, scheme, (("ctrl+w", "the water", "Return"), ("ctrl+a", "About", "Return")))
    told = windows_window(game)["dark_title"]
    print("Windows has the title bar dark: %s" % told)
    assert told in (None, scheme == "dark"), "the title bar is not %s" % scheme
    assert dark_title_asked(game, record) == [scheme == "dark"], "the game asked for no %s title bar" % scheme
    other = "light" if scheme == "dark" else "dark"
    turns(game, other, lambda: set_scheme(other))
    assert windows_window(game)["dark_title"] in (None, other == "dark"), "the title bar is not %s" % other
    assert dark_title_asked(game, record)[1:] == [other == "dark"], "the game asked for no %s title bar" % other
    stays_paused(game, other, set_scheme)
    assert dark_title_asked(game, record)[2:] == [scheme == "dark", other == "dark"], \
        "the paused game's title bar did not follow the scheme there and back"


def recording_copy(folder):
    """rilvo.exe beside the game's own files, its import of DwmSetWindowAttribute renamed to
    the recorder's (windows/dwmrecord.cpp, RILVO_E2E_DWM_RECORDER names it); all else the same."""
    import re
    import shutil
    recorder = os.environ.get("RILVO_E2E_DWM_RECORDER")
    assert recorder, "no recorder of DwmSetWindowAttribute: set RILVO_E2E_DWM_RECORDER"
    assert len(Path(recorder).name) == len("dwmapi.dll"), "the recorder's name does not fit in place of dwmapi.dll"
    exe = Path(EXE).resolve()
    folder.mkdir()
    for item in exe.parent.iterdir():
        if item != exe:
            (folder / item.name).symlink_to(item)
    code = exe.read_bytes()
    dwmapi = re.compile(rb"(?i)dwmapi\.dll")
    assert len(dwmapi.findall(code)) == 1, "rilvo.exe names dwmapi.dll other than once"
    (folder / exe.name).write_bytes(dwmapi.sub(Path(recorder).name.encode(), code))
    shutil.copy(recorder, folder)
    return folder / exe.name


def dark_title_asked(game, record):
    """What the game asked of Windows for its title bar (DWMWA_USE_IMMERSIVE_DARK_MODE), in
    turn: True for dark, its repeats left out; every such call on the game's own window."""
    import json
    calls = [json.loads(line) for line in record.read_text().splitlines()] if record.exists() else []
    calls = [c for c in calls if c["attribute"] == 20]
    window = windows_window(game)["window"]
    assert all(c["window"] == window and c["size"] == 4 for c in calls), \
        "the dark title bar asked of another window than the game's %d: %s" % (window, calls)
    asked = []
    for c in calls:
        if not asked or asked[-1] != bool(c["value"]):
            asked.append(bool(c["value"]))
    return asked


def set_scheme(scheme):
    probe = os.environ.get("RILVO_E2E_WINDOW_PROBE")
    assert probe, "no program to set the scheme: set RILVO_E2E_WINDOW_PROBE"
    # No pipes: the first program of a prefix starts wine's own, which would hold them open.
    subprocess.run([os.environ.get("RILVO_WINE") or "wine", os.path.realpath(probe), "scheme", scheme],
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=60)


def windows_window(game):
    """What Windows says of the game's window (windows/windowplace.cpp): its handle, its frame
    and whether it keeps the title bar dark, None where it does not say (wine does not)."""
    import json
    probe = os.path.realpath(os.environ["RILVO_E2E_WINDOW_PROBE"])
    lines = [json.loads(line) for line in run(os.environ.get("RILVO_WINE") or "wine", probe, timeout=60).splitlines()
             if line.startswith("{")]
    corner = list(client_corner(game.wid))
    found = [line for line in lines if line.get("client") == corner]
    assert len(found) == 1, "Windows has %d windows with a client area at %s" % (len(found), corner)
    return found[0]
