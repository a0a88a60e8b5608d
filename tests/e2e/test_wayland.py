# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game as a native Wayland client of weston, whose frames Qt draws itself: every box
has a title bar with a close button only, which closes it; its title moves it; the keys work
after every box, and Ctrl+E ends the game with 0. The boxes share one game."""
from box_frames import boxes
from desktop import holds, poll, xdotool
from layout import layout

# How far the test drags a box by its title.
MOVE = (40, 30)


def test_boxes(weston, launch):
    f = layout()
    game = launch(platform="wayland")
    screen = weston.screen
    found = []

    def scan():
        found[:] = boxes(weston.shot())
        return found

    def read():
        """The boxes, with the pointer aside, where it hides no frame."""
        xdotool("mousemove", screen[0] - 80, screen[1] - 24)
        return scan()

    def about_shows():
        game.key("ctrl+a")
        return read()

    def no_box():
        return not read()

    poll(about_shows, "Ctrl+A shows no box in a frame of the game's own")
    x, y, w, h, buttons = found[0]
    assert (w, h) == f.framed_about, "the About box is %d x %d" % (w, h)
    assert buttons == "close", "the About box's title bar has more than close: %s" % buttons

    # Its title moves it, as the toolkit's own title would.
    grip = (x + 60, y + f.box_title_height // 2)
    xdotool("mousemove", *grip, "mousedown", 1)
    nudge = [0]

    def moved():
        nudge[0] = 1 - nudge[0]
        xdotool("mousemove", grip[0] + MOVE[0] + nudge[0], grip[1] + MOVE[1], "mousemove", grip[0] + MOVE[0],
                grip[1] + MOVE[1])
        return scan() and found[0][0] == x + MOVE[0]
    poll(moved, lambda: "the About box did not follow its title: %s (was at %d %d)" % (found, x, y))
    xdotool("mouseup", 1)
    x, y = found[0][:2]
    close = f.box_close
    xdotool("mousemove", x + w - (close[0] + close[1]) // 2, y + f.box_title_height // 2, "click", 1)
    poll(no_box, lambda: "the close button left the About box open: %s" % found)

    # The keys still work: Return closes the box they bring back.
    poll(about_shows, "after the close button, Ctrl+A shows no box")
    game.key("Return")
    poll(no_box, "Return left the About box open")

    # A message box: the loss after a new game's water runs at once.
    game.key("ctrl+n", "ctrl+w")
    poll(read, "no box after the water ran")
    assert found[0][2:4] != f.framed_about, "the About box came instead of the loss box"
    assert found[0][4] == "close", "the loss box's title bar has more than close: %s" % found[0][4]
    game.key("Return")
    poll(no_box, "Return left the loss box open")
    poll(about_shows, "after the loss box, Ctrl+A shows no box")
    game.key("Escape")
    poll(no_box, "Escape left the About box open")

    # Ctrl+E ends it with 0: under the sanitizers, no leak of the game's own either. As with
    # Ctrl+A above, the key is pressed until it works: weston may hand the keys back to the
    # window a moment after the box has left the screen.
    def quits():
        game.key("ctrl+e")
        return holds(lambda: game.process.poll() is not None, 2)
    poll(quits, "Ctrl+E did not end the game")
    assert game.exit_code() == 0
