# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game built for the browser, its page (RILVO_WEB_PAGE names the folder) served by a
local web server and played in Debian's Chromium, headless, through Selenium: the page and
its window, a new game by the browser's key, pieces laid by a mouse drag, by the keys and by
a finger, the water's run to the tank, Save As and Open through the browser's pickers, the
hidden tab, «Выход». The browser's own pickers cannot be driven: a script in the page stands
in for the player's choice there, through the same calls (showOpenFilePicker and
showSaveFilePicker), or takes them away, as a browser without them has it, so that the saved
game is downloaded. test_same_field_as_linux plays the Linux game (RILVO_GAME) under Xvfb
on the same saved game: the field shows the same pixels."""
import base64
import json
import os
import time
from pathlib import Path

import pytest
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys

from browser import PAGE, Browser, Server, poll
from desktop import Shot
from layout import layout
from running import Game, client_top
from savegame import HORIZONTAL, TANK, TAP, Game as SavedGame, winning_game

pytestmark = pytest.mark.skipif(not PAGE, reason="no page: RILVO_WEB_PAGE names build-web/page")

# The test's stand-ins for the browser's pickers: rilvoTest.open names the file that the
# player picks (none: the player cancels), rilvoTest.saveAs the name typed in the save picker.
PICKERS = """
window.rilvoTest = {open: null, saveAs: null, saved: null, saveOptions: null, status: []};
window.showOpenFilePicker = async (options) => {
  window.rilvoTest.openOptions = options;
  const f = window.rilvoTest.open;
  if (!f) throw new DOMException('The user aborted a request.', 'AbortError');
  const bytes = Uint8Array.from(atob(f.data), c => c.charCodeAt(0));
  return [{getFile: async () => new File([bytes], f.name)}];
};
window.showSaveFilePicker = async (options) => {
  window.rilvoTest.saveOptions = options;
  const name = window.rilvoTest.saveAs;
  if (!name) throw new DOMException('The user aborted a request.', 'AbortError');
  const parts = [];
  return {name: name, createWritable: async () => ({
    write: async (data) => { parts.push(...new Uint8Array(data)); },
    close: async () => { window.rilvoTest.saved = parts; },
  })};
};
new MutationObserver(() => {
  const status = document.getElementById('status');
  if (status && status.textContent && !status.hidden) window.rilvoTest.status.push(status.textContent.trim());
}).observe(document, {subtree: true, childList: true, characterData: true, attributes: true});
"""
# A browser without a save picker: Firefox, Safari.
NO_SAVE_PICKER = "window.showSaveFilePicker = undefined;"

# The windows of the page: Qt's screen holds one element for each, in its shadow tree.
WINDOWS = """
const screen = document.getElementById('screen');
const root = screen.shadowRoot || (screen.firstElementChild && screen.firstElementChild.shadowRoot);
if (!root) return [];
return Array.from(root.querySelectorAll('.qt-window')).filter(w => w.style.display != 'none').map(w => {
  const c = w.querySelector('canvas').getBoundingClientRect();
  const r = w.getBoundingClientRect();
  return {canvas: [c.x, c.y, c.width, c.height], outer: [r.x, r.y, r.width, r.height],
          active: !w.classList.contains('inactive'),
          title: (w.querySelector('.window-name') || {}).textContent || ''};
});
"""


# The page's accessible elements, as "role: name", from the window's accessibility container.
A11Y = """
const screen = document.getElementById('screen');
const root = screen.shadowRoot || screen.firstElementChild.shadowRoot;
const found = [];
for (const c of root.querySelectorAll('.qt-window-a11y-container *')) {
  if (c.classList.contains('hidden-visually-read-by-screen-reader')) continue;
  const name = c.getAttribute('aria-label') || (c.children.length ? '' : c.textContent) || '';
  found.push((c.getAttribute('role') || c.tagName.toLowerCase()) + ': ' + name.trim());
}
return found.length ? found : null;
"""


class WebGame(Game):
    """The game on the page, read from screenshots of the page as running.Game reads it from
    the X screen: its client area is found by the field's frame inside the window's canvas."""

    def __init__(self, browser, session):
        self.browser, self.session = browser, session
        self.x = self.y = self.width = self.height = None

    def windows(self):
        return self.browser.js(WINDOWS)

    def find_window(self, focus=True):
        f = layout()

        def main():
            # The game's window is the page's largest; its field is all inside it.
            shown = sorted(self.windows(), key=lambda w: w["canvas"][2] * w["canvas"][3])
            return shown[-1] if shown and shown[-1]["canvas"][2] >= f.player_right else None
        window = poll(main, "no window of the game on the page")
        self.x, self.y, self.width, self.height = (round(v) for v in window["canvas"])
        return window

    def painted(self):
        # Found again each time: the page first shows the window over the whole screen, then
        # in its place.
        self.find_window()
        return super().painted()

    def look(self):
        self.shown = self.session.last_shot = Shot(self.browser.shot(), 0, 0)
        self.top = client_top(self.shown, self.x, self.y, self.height)
        return self.shown

    def key(self, *names):
        for name in names:
            chain = self.browser.actions()
            parts = name.split("+")
            mods = [{"ctrl": Keys.CONTROL, "shift": Keys.SHIFT, "alt": Keys.ALT}[m] for m in parts[:-1]]
            last = parts[-1]
            last = getattr(Keys, last.upper(), None) if len(last) > 1 else last
            for m in mods:
                chain.key_down(m)
            chain.send_keys(last)
            for m in reversed(mods):
                chain.key_up(m)
            chain.perform()

    def boxes(self):
        return len(self.windows()) - 1

    def wait_dialog(self, what, opener=None):
        poll(lambda: self.boxes() >= 1, "no box: %s" % what)

    def only_the_game(self, what):
        poll(lambda: self.boxes() == 0, "a box stays: %s" % what)

    def drag(self, start, end, pointer="mouse"):
        """A drag with the left button, or a finger, from one point of the client area to
        another, in steps as a hand moves."""
        kind = interaction.POINTER_TOUCH if pointer == "touch" else interaction.POINTER_MOUSE
        builder = ActionBuilder(self.browser.driver, mouse=PointerInput(kind, pointer))
        (x0, y0), (x1, y1) = self.point(*start), self.point(*end)
        builder.pointer_action.move_to_location(x0, y0).pointer_down()
        for i in range(1, 11):
            builder.pointer_action.move_to_location(x0 + (x1 - x0) * i // 10, y0 + (y1 - y0) * i // 10)
        builder.pointer_action.pointer_up()
        builder.perform()


class WebBrowser(Browser):
    def actions(self):
        from selenium.webdriver import ActionChains
        return ActionChains(self.driver)


@pytest.fixture
def server():
    s = Server(PAGE)
    yield s
    s.close()


@pytest.fixture
def open_page(session, server):
    opened = []

    def start(script=PICKERS):
        downloads = session.scratch / "downloads"
        downloads.mkdir(exist_ok=True)
        browser = WebBrowser(server.url + "rilvo.html", downloads, script=script)
        opened.append(browser)
        return browser
    yield start
    for browser in opened:
        try:
            (session.scratch / "rilvo.log").write_text("\n".join(browser.logs()) + "\n")
        finally:
            browser.close()


def shown(browser, session):
    poll(lambda: browser.js("return window.rilvoLoaded === true"), "the page did not load the game")
    game = WebGame(browser, session)
    game.find_window()
    poll(game.painted, "no first frame of the field")
    return game


@pytest.fixture
def web(open_page, session):
    return shown(open_page(), session)


def pick(game, saved, name="picked.rilv"):
    """The file that the player picks at the next Open."""
    data = saved.encode() if isinstance(saved, SavedGame) else saved
    game.browser.js("window.rilvoTest.open = arguments[0]", {"name": name, "data": base64.b64encode(data).decode()})


def load(game, saved, name="picked.rilv"):
    pick(game, saved, name)
    game.key("ctrl+o")
    rows = (saved.row_of(TAP), saved.row_of(TANK))
    poll(lambda: game.tap_and_tank() == rows, lambda: "the loaded game does not show: %s" % (game.tap_and_tank(),))


def new_game(game, key):
    f = layout()
    face = f.middle(f.square_rect(0, 1))
    game.key(key)
    poll(lambda: game.shows_a_field() and game.pixel(*face) == f.colours["face"], "no new game after %s" % key)
    panel = f.panel
    poll(lambda: game.look() and game.crop(panel) != game.blank(panel), "no piece offered after the first tick")


def test_page(open_page, session):
    browser = open_page()
    game = shown(browser, session)
    window = game.find_window()
    # The window at its own size, frame and all, in the middle of the page.
    width, height = browser.js("return [window.innerWidth, window.innerHeight]")
    x, y, w, h = window["outer"]
    assert abs(x + w / 2 - width / 2) <= 1 and abs(y + h / 2 - height / 2) <= 1, (window, width, height)
    # Its outer size, the frame that Qt draws in the page included, is the desktop window's,
    # or its client area is, where Qt learns the frame only once the window is shown.
    assert tuple(layout().outer) in ((w, h), (game.width, game.height)), (window, layout().outer)
    assert browser.js("return document.title") == window["title"] and "Rilvo" in window["title"]
    icon = browser.js("""return fetch(document.querySelector('link[rel=icon]').href)
                         .then(r => r.ok ? r.headers.get('Content-Type') : String(r.status))""")
    assert icon == "image/png"
    seen = browser.js("return window.rilvoTest.status")
    assert any("%" in line for line in seen), seen
    shots = os.environ.get("RILVO_SHOTS")
    if shots:
        game.look().image.save(Path(shots) / "web-page.png")


def test_unsupported_browser(open_page):
    browser = open_page(PICKERS + "delete window.WebAssembly;")
    line = poll(lambda: browser.js("return document.getElementById('status').textContent"), "no line")
    assert "WebAssembly" in line and not browser.js("return window.rilvoLoaded")


def test_lays(web):
    """F2, the browser's key for a new game (Ctrl+N is the browser's own); a piece laid by a
    drag with the mouse, one by the keys and one by a finger."""
    f = layout()
    new_game(web, "F2")
    panel = f.middle(f.panel)
    for row, column, how in ((1, 2, "mouse"), (0, 2, "keys"), (4, 5, "touch")):
        before = web.square_inner(row, column)
        if how == "keys":
            web.key("Right", "space")  # from the top left square, column 1, one to the right
        else:
            web.drag(panel, f.middle(f.square_rect(row, column)), how)
        poll(lambda: web.look() and web.walls_in(row, column), "no piece laid by %s at %s" % (how, (row, column)))
        assert web.square_inner(row, column) != before


def test_water_wins(web):
    """The water of a winning game, let out with F3, runs through the path, seen in frames, and
    the won level's box comes only after it; the field is new only once the box is closed."""
    won = winning_game()
    load(web, won)
    f = layout()
    rows = (won.row_of(TAP), won.row_of(TANK))
    started = time.monotonic()
    web.key("F3")
    frames = set()
    while web.boxes() == 0:
        frames.add(web.look().crop(*web.rect((f.field_left, f.field_top, f.square * f.columns, f.square * f.rows))))
        assert time.monotonic() - started < 60, "no box after the water's run"
    took = time.monotonic() - started
    print("the water's run took %.2f s to the box, %d different frames seen" % (took, len(frames)))
    assert len(frames) >= 5
    # The box is up: the field still shows the water in the path, and the tank.
    first = f.player_columns[0]
    web.look()
    assert web.navy_row(f.columns - 1) == rows[1]
    assert web.square(rows[0], first) != web.square((rows[0] + 1) % f.rows, first)
    web.key("Return")
    web.only_the_game("the won level's box")
    poll(lambda: web.shows_a_field() and web.square(rows[0], first) == web.square((rows[0] + 1) % f.rows, first),
         "no new field after the win")


@pytest.mark.parametrize("picker", ["download", "save picker"])
def test_files(open_page, session, picker):
    """A game saved downloads (or goes to the file the save picker names) as 336 bytes, the
    game loaded with Open; a foreign file is refused with a box and the game goes on."""
    browser = open_page(PICKERS + (NO_SAVE_PICKER if picker == "download" else ""))
    game = shown(browser, session)
    won = winning_game()
    load(game, won)
    browser.js("window.rilvoTest.saveAs = 'typed.rilvo'")  # what the player types in the picker
    game.key("ctrl+s")
    if picker == "download":
        target = session.scratch / "downloads" / "rilvo.rilvo"
        data = poll(lambda: target.is_file() and target.read_bytes(), "no download")
    else:
        data = bytes(poll(lambda: browser.js("return window.rilvoTest.saved"), "nothing written"))
        options = browser.js("return window.rilvoTest.saveOptions")
        assert ".rilvo" in json.dumps(options["types"])
    assert len(data) == layout().saved_game_bytes
    saved = SavedGame.decode(data)
    assert (saved.kinds, saved.level, saved.offered) == (won.kinds, won.level, won.offered)
    assert (saved.minutes, saved.seconds) <= (won.minutes, won.seconds)

    # A foreign file: refused, and the game stays as it was.
    before = game.look() and game.crop((layout().field_left, layout().field_top, 64, 64))
    pick(game, b"not a saved game" * 30, "foreign.rilv")
    game.key("ctrl+o")
    game.wait_dialog("the refused file's box")
    game.key("Return")
    game.only_the_game("the refused file's box")
    assert game.tap_and_tank() == (won.row_of(TAP), won.row_of(TANK))
    assert game.crop((layout().field_left, layout().field_top, 64, 64)) == before

    # What the browser saved loads again.
    other = SavedGame(kinds={(1, 0): TAP, (6, 9): TANK, (1, 1): HORIZONTAL})
    load(game, other)
    load(game, saved, "typed.rilvo")


def test_hidden_tab_pauses(web):
    """The tab hidden behind another: the running game pauses, as a minimised window's does."""
    new_game(web, "F2")
    f = layout()
    driver = web.browser.driver
    page = driver.current_window_handle
    driver.switch_to.new_window("tab")
    driver.switch_to.window(page)
    hidden = driver.execute_script("return document.visibilityState")
    print("the tab behind another is", hidden)
    if hidden != "hidden":
        # Headless Chromium keeps every tab visible: the page is told that it is hidden, as a
        # browser tells it.
        driver.execute_script("""Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                                 Object.defineProperty(document, 'hidden', {value: true, configurable: true});
                                 document.dispatchEvent(new Event('visibilitychange'));""")
    # The cover hides the field: the tap and the tank are no longer seen.
    poll(lambda: web.tap_and_tank() == (None, None), "the game did not pause")
    assert web.boxes() == 0


# The game's files as the browser keeps them for the site (IDBFS's database of the folder):
# the names beside the folder's, and the records' text.
STORED_FILES = """
const done = arguments[arguments.length - 1];
indexedDB.databases().then(dbs => {
  const db = dbs.find(d => d.name.endsWith('/Rilvo'));
  if (!db) return done(null);
  const open = indexedDB.open(db.name);
  open.onsuccess = () => {
    const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
    const keys = store.getAllKeys();
    keys.onsuccess = () => {
      const get = store.get(db.name + '/records.txt');
      get.onsuccess = () => done(get.result && get.result.contents ? {
        names: keys.result.filter(k => k != db.name).map(k => k.slice(db.name.length + 1)),
        records: new TextDecoder().decode(get.result.contents)} : null);
      get.onerror = () => done(null);
    };
    keys.onerror = () => done(null);
  };
  open.onerror = () => done(null);
});
"""


def box_shot(game, what):
    """The box's pixels, its frame and all, once it is the one box on the page."""
    game.wait_dialog(what)

    # An inactive window has a frame and a selection of other colours, and the page may
    # activate a box a moment after showing it.
    def active_box():
        box = sorted(game.windows(), key=lambda w: w["canvas"][2] * w["canvas"][3])[0]
        return box if box["active"] else None
    box = poll(active_box, what + ": the box is not the active window")
    x, y, w, h = (round(v) for v in box["outer"])
    # The box's first frames may still be drawing: it is taken once two looks in a row agree.
    last = []

    def steady():
        now = game.look().crop(x, y, w, h)
        agreed = bool(last) and now == last[-1]
        last[:] = [now]
        return now if agreed else None
    return poll(steady, what + ": the box still changes")


# Typed over the name offered, which is selected: Latin and Cyrillic letters, and a space.
TYPED_NAME = "Ivan Грозный"


def test_records_survive_reload(web):
    """A level won and the next lost: a name typed in «Новый рекорд» over the one offered, the
    table; the file with that name is in the browser's storage, and once the page is reloaded
    Ctrl+H shows the same table."""
    won = winning_game()
    load(web, won)
    web.key("F3")
    web.wait_dialog("the winning release")
    web.key("Return")
    web.only_the_game("the won level's box")
    poll(lambda: web.shows_a_field() and web.tap_and_tank() != (won.row_of(TAP), won.row_of(TANK)), "no next level")
    web.key("F3")
    web.wait_dialog("the losing release")
    web.key("Return")
    web.wait_dialog("«Новый рекорд»")
    web.browser.actions().send_keys(TYPED_NAME).perform()
    web.key("Return")
    web.wait_dialog("the table of records")
    web.key("Return")
    web.only_the_game("the table of records")
    web.key("ctrl+h")
    before = box_shot(web, "Ctrl+H's table")
    web.key("Escape")
    web.only_the_game("Esc in the table")
    stored = poll(lambda: web.browser.driver.execute_async_script(STORED_FILES), "no records in the browser's storage")
    # The name offered, the account's, is web_user in a browser.
    records = stored["records"]
    assert "record 2 " in records and TYPED_NAME in records and "web_user" not in records, records
    # Nothing else: a lock kept there would hold the records' next reader, after the reload.
    assert stored["names"] == ["records.txt"], stored["names"]
    web.browser.driver.refresh()
    again = shown(web.browser, web.session)
    again.key("ctrl+h")
    # Compared apart: pytest's account of two screenshots' differing bytes takes minutes.
    same = box_shot(again, "Ctrl+H's table after the reload") == before
    assert same, "the table after the reload is not the one before"


def test_console_quiet(web):
    """Nothing goes wrong in the browser's console while the page loads the game, a game starts,
    a piece is laid and the table of records opens and closes: no error, and no exception that
    nothing caught."""
    new_game(web, "F2")
    web.key("Right", "space")
    poll(lambda: web.look() and web.walls_in(0, 2), "no piece laid by the keys")
    web.key("ctrl+h")
    web.wait_dialog("Ctrl+H's table")
    web.key("Escape")
    web.only_the_game("Esc in the table")
    errors = [line for line in web.browser.logs() if line.startswith("SEVERE")]
    assert not errors, "\n".join(errors)


def test_accessibility(web):
    """What Qt's accessibility for the browser gives a screen reader: once its hidden button
    is pressed, the window's controls stand in the page as elements with roles and names."""
    names = web.browser.js("""
        const screen = document.getElementById('screen');
        const root = screen.shadowRoot || screen.firstElementChild.shadowRoot;
        const button = root.querySelector('.hidden-visually-read-by-screen-reader');
        if (button) button.click();
        return null;""")
    read = poll(lambda: web.browser.js(A11Y), "no accessible elements after the screen reader's button")
    print("a screen reader finds:", "; ".join(read))
    assert any("Новая игра" in line for line in read), read


def test_exit(web):
    """«Выход» (Ctrl+E) ends the game, and the page offers it again."""
    web.key("ctrl+e")
    link = poll(lambda: web.browser.js("return document.getElementById('restart')"), "no line to start again")
    link.click()
    shown(web.browser, web.session)


def test_same_field_as_linux(web, xvfb, launch):
    """The field of the same saved game, in the browser and in the Linux game at scale 1, to
    the pixel."""
    won = winning_game()
    load(web, won)
    linux = launch()
    linux.find_window()
    poll(linux.painted, "no first frame of the Linux game")
    path = won.write(xvfb.scratch / "won.rilv")
    linux.key("ctrl+o")
    linux.choose_file("Ctrl+O", path)
    linux.only_the_game("Open")
    poll(lambda: linux.tap_and_tank() == web.tap_and_tank(), "the Linux game does not show the game")
    f = layout()
    field = (f.field_left - f.frame_width, f.field_top - f.frame_width,
             f.square * f.columns + 2 * f.frame_width, f.square * f.rows + 2 * f.frame_width)

    def same():
        return web.look() and linux.look() and web.crop(field) == linux.crop(field)
    poll(same, "the field differs from the Linux game's", timeout=10)


def resave_in_browser(game, source, into):
    """Opens source through the open picker and saves the game at once, downloaded as a
    browser without a save picker has it; the download is moved to into-N.rilvo. As
    test_windows.resave does: the clock runs from the load on, and a tick before Save As
    changes the clock, so it tries again until the saved clock is the file's, up to five
    times, and returns that file."""
    data = source.read_bytes()
    loaded = SavedGame.decode(data)
    rows = (loaded.row_of(TAP), loaded.row_of(TANK))
    download = game.browser.downloads / "rilvo.rilvo"
    size = layout().saved_game_bytes
    for attempt in range(5):
        pick(game, data, source.name)
        game.browser.js("window.rilvoTest.openOptions = null")
        game.key("ctrl+o")
        # Keys from the picker's call on wait for the file's load, as a desktop's dialog has
        # them wait: so Save As saves this file's game, even where the game before was the same.
        poll(lambda: game.browser.js("return window.rilvoTest.openOptions"), "no open picker after Ctrl+O")
        poll(lambda: game.tap_and_tank() == rows, "the game of %s does not show" % source.name)
        game.key("ctrl+s")
        poll(lambda: download.is_file() and download.stat().st_size == size, "no download of %d bytes" % size)
        target = download.rename(into.with_name("%s-%d.rilvo" % (into.name, attempt)))
        saved = SavedGame.decode(target.read_bytes())
        if (saved.minutes, saved.seconds) == (loaded.minutes, loaded.seconds):
            return target
    raise AssertionError("the clock ticked before each of five saves after the load")


def differences(one, other):
    """What differs between two saved games, field by field."""
    a, b = SavedGame.decode(one.read_bytes()), SavedGame.decode(other.read_bytes())
    head = ["%s %s and %s" % (name, getattr(a, name), getattr(b, name))
            for name in ("minutes", "seconds", "level", "offered") if getattr(a, name) != getattr(b, name)]
    squares = ["square %s: %s and %s" % (k, a.kinds.get(k), b.kinds.get(k))
               for k in sorted(set(a.kinds) | set(b.kinds)) if a.kinds.get(k) != b.kinds.get(k)]
    return "; ".join(head + squares) or "no field, so the sizes: %d and %d bytes" % (
        len(one.read_bytes()), len(other.read_bytes()))


def test_saves_as_linux(open_page, session, xvfb, launch):
    """One saved game opened and saved at once by the browser and by the Linux game: the
    download is the Linux game's file byte for byte; the downloaded file opened and saved by
    the Linux game, and the Linux game's file by the browser, give those bytes again."""
    from test_windows import linux_choose, resave
    scratch = session.scratch
    first = winning_game().write(scratch / "first.rilv")
    web = shown(open_page(PICKERS + NO_SAVE_PICKER), session)
    from_web = resave_in_browser(web, first, scratch / "web")
    linux = launch()
    linux.find_window()
    poll(linux.painted, "no first frame of the Linux game")
    from_linux = resave(linux, first, scratch / "linux", str, linux_choose, "saved")
    assert from_linux.read_bytes() == first.read_bytes(), "the Linux game saved another game than it loaded: %s" % (
        differences(first, from_linux))
    assert from_web.read_bytes() == from_linux.read_bytes(), "the download differs from the Linux game's file: %s" % (
        differences(from_linux, from_web))
    # The other way: each opens the other's file and saves it again.
    on_linux = resave(linux, from_web, scratch / "linux-again", str, linux_choose, "saved")
    assert on_linux.read_bytes() == from_web.read_bytes(), \
        "the Linux game saved other bytes than the browser's file it opened: %s" % differences(from_web, on_linux)
    in_browser = resave_in_browser(web, from_linux, scratch / "web-again")
    assert in_browser.read_bytes() == from_linux.read_bytes(), \
        "the browser saved other bytes than the Linux game's file it opened: %s" % differences(from_linux, in_browser)
