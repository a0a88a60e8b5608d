#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a few keys under Debian's Orca screen reader, on Xvfb with a private accessibility
bus, and prints what Orca would say (its debug file): orca_check.py RILVO"""
import os
import sys
import time

sys.dont_write_bytecode = True  # no compiled copies in the source tree
from a11ybus import A11Y_ON  # noqa: E402
from desktop import Session, holds, poll, xdotool  # noqa: E402
from running import Game  # noqa: E402

MARK = "SPEECH OUTPUT"
# After a key, how long Orca may take to begin to speak, and then to say the rest.
BEGIN, REST = 2, 0.5


def main(program):
    session = Session("orca")
    try:
        session.start_xvfb()
        session.start_a11y_bus()
        runtime = session.scratch / "run"
        runtime.mkdir(mode=0o700)
        session.setenv("XDG_RUNTIME_DIR", str(runtime))
        debug = session.scratch / "orca.txt"
        session.start("orca", ["orca", "--replace", "--disable", "braille", "--disable", "braille-monitor",
                               "--debug-file=%s" % debug])
        poll(lambda: debug.exists() and debug.stat().st_size > 0, "Orca did not start")

        def spoken():
            return debug.read_text(errors="replace").count(MARK)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", **A11Y_ON)
        game = Game(session, session.start("rilvo", [program], env=env))
        game.find_window()
        for key in ("ctrl+n", "Right", "Right", "Down", "space", "Left"):
            before = spoken()
            xdotool("key", key)
            # Each key, then until Orca has said something more, or BEGIN seconds; then the
            # rest of what the key made it say, which comes at its own pace.
            holds(lambda: spoken() > before, BEGIN)
            time.sleep(REST)
        for line in debug.read_text(errors="replace").splitlines():
            if MARK in line:
                print(line.split(MARK + ": ", 1)[-1].split("{'established", 1)[0])
    finally:
        session.close()


if __name__ == "__main__":
    main(os.path.realpath(sys.argv[1]))
