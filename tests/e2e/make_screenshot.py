#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the picture of the game for the README under Xvfb: a laid path from the tap to the
tank, loaded through the open dialog, with the water running through it:
make_screenshot.py RILVO OUT.png [dark] (RILVO_E2E_LAYOUT_PROBE names rilvo_layout; the game speaks
the language that RILVO_LANGUAGE names); dark, on a dark GTK desktop."""
import os
import sys
import time

sys.dont_write_bytecode = True  # no compiled copies in the source tree
from desktop import Session, poll, xdotool  # noqa: E402
from layout import layout  # noqa: E402
from running import Game  # noqa: E402
from savegame import winning_game  # noqa: E402

# How long the water has run when the picture is taken: about half of the path.
RUNNING = 0.45


def main(program, out, scheme="light"):
    session = Session("screenshot")
    try:
        session.start_xvfb()
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        layout().use(scheme)
        if scheme == "dark":
            env.update(QT_QPA_PLATFORMTHEME="gtk3", GTK_THEME="Adwaita:dark")
        game = Game(session, session.start("rilvo", [program], env=env, cwd=session.scratch))
        game.find_window()
        poll(game.painted, "no first frame")
        path = winning_game().write(session.scratch / "path.rilv")
        game.key("ctrl+o")
        game.choose_file("Ctrl+O", path)
        game.only_the_game("Open")
        # A tick offers a piece, then the water is let out and the picture taken as it runs.
        panel = layout().panel
        poll(lambda: game.look() and game.crop(panel) != game.blank(panel), "no piece offered")
        f = layout()
        xdotool("mousemove", *game.point(f.field_left + f.square * f.columns + f.square // 2, f.field_bottom))
        game.key("ctrl+w")
        time.sleep(RUNNING)
        session.shot(game.x, game.y, game.width, game.height).image.save(out)
        game.key("Return")
    finally:
        session.close()


if __name__ == "__main__":
    main(os.path.realpath(sys.argv[1]), *sys.argv[2:])
