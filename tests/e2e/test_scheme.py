# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game on a dark desktop under openbox: Qt's GTK 3 platform theme with GTK's dark
Adwaita, named by GTK_THEME or handed over by an XSETTINGS daemon. The game starts in its dark
look; a piece is laid with the mouse and one with the keys and the water let out, and every
text and element on screen, the message box's too, stands out by the contrast measured on the
pixels. The desktop turned light redraws the running game at once in its light look, the game
it was; a paused game stays paused through a change each way."""
import pytest

from desktop import holds, poll, xdotool, xwininfo
from layout import layout
from paused import STILL, clock, covered

# WCAG 2.2: texts at 4.5:1, other elements at 3:1.
TEXT, ELEMENT = 4.5, 3.0


def luminance(hex_colour):
    def channel(v):
        s = v / 255
        return s / 12.92 if s <= 0.04045 else ((s + 0.055) / 1.055) ** 2.4
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def ink(shot, rect):
    """A text on its ground: the commonest colour of the rectangle against the one that
    stands out most from it."""
    x, y, w, h = rect
    found = shot.image.crop((x - shot.x, y - shot.y, x - shot.x + w, y - shot.y + h)).getcolors(max(1, w * h))
    ground = "%02x%02x%02x" % max(found)[1][:3]
    return max(contrast(ground, "%02x%02x%02x" % c[:3]) for _, c in found)


def readings(game):
    """The contrast of what the window shows: the menu bar, the tool bar's buttons, the clock,
    the field's lines and the pieces on it."""
    f = layout()
    shot = game.look()
    inset = lambda r, m: (r[0] + m, r[1] + m, r[2] - 2 * m, r[3] - 2 * m)  # noqa: E731
    # the menu bar stands above the client area, which the window's screenshot starts with
    bar = game.rect(inset(f.menu_bar, 2))
    found = {"menu bar": (ink(game.session.shot(*bar), bar), TEXT),
             "clock": (ink(shot, game.rect(inset(f.clock, 4))), TEXT)}
    for i, button in enumerate(f.buttons):
        # enabled once a game runs; a greyed one would need 3:1
        found["button %d" % (i + 1)] = (ink(shot, game.rect(inset(button, 4))), TEXT)
    face = f.colours["face"]
    found["lines"] = (contrast(game.pixel(f.player_left, f.field_top + f.square // 2), face), ELEMENT)
    for row in range(f.rows):
        for column in range(f.columns):
            colours = game.colours(f.inside(f.square_rect(row, column), f.WALLS)) - {face}
            for colour in colours & {f.colours["blue"], f.colours["navy"]}:
                found["piece at %d,%d" % (row, column)] = (contrast(colour, face), ELEMENT)
    return found


def unreadable(found):
    return {what: round(ratio, 2) for what, (ratio, least) in found.items() if ratio < least}


def pieces(game):
    f = layout()
    return {(r, c) for r in range(f.rows) for c in f.player_columns if game.walls_in(r, c)}


@pytest.fixture(params=["gtk_theme", "xsettings"])
def dark_desktop(request, openbox):
    """A dark GTK desktop: GTK_THEME, or the XSETTINGS daemon's theme name, which a test may
    change while the game runs (dark_desktop.switch)."""
    session = openbox
    env = {"QT_QPA_PLATFORMTHEME": "gtk3"}
    settings = session.scratch / "xsettingsd.conf"
    if request.param == "gtk_theme":
        env["GTK_THEME"] = "Adwaita:dark"
    else:
        settings.write_text('Net/ThemeName "Adwaita-dark"\n')
        daemon = session.start("xsettingsd", ["xsettingsd", "-c", settings])
        poll(lambda: "Took ownership" in session.log("xsettingsd"), "the XSETTINGS daemon does not start")

        def switch(theme):
            settings.write_text('Net/ThemeName "%s"\n' % theme)
            daemon.send_signal(1)  # SIGHUP: read the settings again
        session.switch = switch
    session.game_env = env
    session.kind = request.param
    yield session
    layout().use("light")


def plays_readably(game, session, scheme, dialogs):
    """A new game: a piece laid with the mouse and one with the keys, every text and element
    of the window readable, then each dialog opened by its keys in the scheme's colours and
    readable; the first, the water, ends the level."""
    f = layout().use(scheme)
    game.find_window()
    poll(game.painted, "no first frame in the %s look's colours" % scheme)
    game.key("ctrl+n")
    poll(game.shows_a_field, "no tap and tank after Ctrl+N")
    panel = f.panel
    poll(lambda: game.look() and game.crop(panel) != game.blank(panel), "no piece offered")

    # a piece with the mouse, dragged from the panel onto row 3, column 4
    target = f.middle(f.square_rect(3, 4))
    game.look()
    before = game.square(3, 4)
    xdotool("mousemove", *game.point(*f.middle(panel)), "mousedown", 1)
    nudge = [0]

    def follows():
        nudge[0] = 1 - nudge[0]
        xdotool("mousemove", *game.point(target[0] + nudge[0], target[1]))
        return game.look() and game.square(3, 4) != before
    poll(follows, "the dragged picture does not follow the pointer")
    xdotool("mouseup", 1)
    xdotool("mousemove", *game.point(f.field_left + f.square * f.columns + f.square // 2, f.field_bottom))
    poll(lambda: game.look() and (3, 4) in pieces(game), "the dropped piece does not show")
    # ... and one with the keys, on the first square
    game.key("Right", "Left", "space")
    poll(lambda: game.look() and (0, 1) in pieces(game), "Space lays no piece on the first square")
    poll(lambda: not unreadable(readings(game)), lambda: "hard to read: %s" % unreadable(readings(game)))

    for keys, what, close in dialogs:
        game.key(keys)
        dialog = game.wait_dialog(what)
        poll(lambda: window_in(session, dialog, scheme), "%s is not %s and readable" % (what, scheme))
        game.key(close)
        game.only_the_game(what)


def turns(game, scheme, switch):
    """On a new game with a piece on it, the desktop changes scheme (switch()) while the game
    runs: the window is redrawn at once in that look alone, and the game stays as it was."""
    f = layout()
    panel = f.panel
    game.key("ctrl+n")
    poll(lambda: game.look() and game.crop(panel) != game.blank(panel) and not pieces(game), "no new game")
    game.key("Right", "Left", "space")
    poll(lambda: game.look() and pieces(game) == {(0, 1)}, "Space lays no piece on the new game")
    before = game.tap_and_tank()
    f.use(scheme)
    switch()
    poll(lambda: game.painted() and game.pixel(*f.middle(f.square_rect(1, 1))) == f.colours["face"],
         "the game does not turn %s with the desktop" % scheme)
    assert (game.tap_and_tank(), pieces(game)) == (before, {(0, 1)}), "the game changed with the look"
    # The field and the panel are drawn without smoothing: the other look's colours cannot
    # stand there for a text's edge, as they may on the bars.
    other = set(f.schemes["dark" if scheme == "light" else "light"].values()) - set(f.colours.values())
    field = (f.field_left, f.field_top - f.frame_width, f.square * f.columns, f.square * f.rows + 2 * f.frame_width)

    def redrawn():
        game.look()
        return not other & (game.colours(field) | game.colours(f.panel)) and not unreadable(readings(game))
    poll(redrawn, lambda: "after the change, the other look's %s and hard to read: %s"
         % (other & (game.colours(field) | game.colours(f.panel)), unreadable(readings(game))))


def test_dark_desktop(dark_desktop, launch):
    game = launch(env=dark_desktop.game_env)
    plays_readably(game, dark_desktop, "dark", (("ctrl+w", "the water", "Return"), ("ctrl+a", "About", "Return"),
                                                ("ctrl+o", "the open dialog", "Escape")))
    if dark_desktop.kind != "xsettings":
        return
    themes = {"dark": "Adwaita-dark", "light": "Adwaita"}
    turns(game, "light", lambda: dark_desktop.switch(themes["light"]))
    stays_paused(game, "light", lambda scheme: dark_desktop.switch(themes[scheme]))


def stays_paused(game, scheme, switch):
    """A paused game in a look stays paused through a change of scheme (switch(scheme)) to the
    other look and back: covered in each, its clock standing, and back in the first look's
    very pixels; then it goes on as it was."""
    f = layout()
    other = "dark" if scheme == "light" else "light"
    before = game.tap_and_tank(), pieces(game)
    game.running_top = game.top
    game.key("p")
    poll(lambda: covered(game), "P did not cover the field")
    first = clock(game)
    f.use(other)
    switch(other)
    poll(lambda: covered(game), "the paused game is not covered in the %s look" % other)
    shown = clock(game)
    assert not holds(lambda: clock(game) != shown, STILL), "the clock of the paused game moves in the %s look" % other
    f.use(scheme)
    switch(scheme)
    poll(lambda: covered(game), "the paused game is not covered in the %s look again" % scheme)
    poll(lambda: clock(game) == first, "the paused game's clock moved, or its %s look is not as it was" % scheme)
    game.key("p")
    poll(lambda: game.look() and (game.tap_and_tank(), pieces(game)) == before, "P did not resume the game as it was")
    poll(lambda: clock(game) != first, "the clock does not move after the resume")


def window_in(session, window, scheme):
    """Whether a dialog's face, its commonest colour, is the scheme's (dark or light), and its
    texts stand out."""
    x, y, w, h = client_geometry(window)
    shot = session.shot(x, y, w, h)
    face = "%02x%02x%02x" % max(shot.image.getcolors(w * h))[1][:3]
    return (luminance(face) < 0.1) == (scheme == "dark") and ink(shot, (x, y, w, h)) >= TEXT


def client_geometry(window):
    """The window's own rectangle, its frame left out."""
    info = xwininfo("-id", window)
    return tuple(int(info[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
