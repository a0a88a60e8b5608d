# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The fixtures of the end-to-end tests. A test asks for what its desktop needs:

  session   a Session (desktop.py) of the test's own: a scratch folder (session.scratch) and
            the processes it starts, all ended afterwards, however the test ends; on a
            failure its last screenshot and every log (the game's is rilvo.log) are kept in
            RILVO_E2E_ARTEFACTS/<test> (ctest sets it; else in the temporary folder), and
            RILVO_SHOTS, if set, gets the screenshot as well.
  xvfb      the session with a bare X server of 1280 x 1024 (DISPLAY set); another size with
            @pytest.mark.screen(WIDTH, HEIGHT)
  openbox   the same, managed by openbox
  weston    the same X server with weston in it (WAYLAND_DISPLAY set); its size and whole scale
            with @pytest.mark.weston(WIDTH, HEIGHT, SCALE), by default 1024 x 768 at 1
  a11y_bus  a private session bus with the accessibility bus (DBUS_SESSION_BUS_ADDRESS set)
  launch    launch(platform="xcb", env={...}) starts the game (RILVO_GAME, or rilvo on the
            PATH) in the session and returns a running.Game; it is ended with the session.
            Its data folder (the records) is session.scratch/data, never the user's.
            A variable set to None in env is taken out of the game's environment
  field     the game's geometry (layout.Layout)

Run with Debian's python3 (which has pyatspi): python3 -B -m pytest -p no:cacheprovider
tests/e2e [-k NAME]; RILVO_GAME and RILVO_E2E_LAYOUT_PROBE name the programs, as ctest sets
them.
"""
import os
import re
import shutil
import sys
import tempfile
from pathlib import Path

import pytest

sys.dont_write_bytecode = True  # no compiled copies in the source tree
from desktop import Session  # noqa: E402
from layout import layout  # noqa: E402
from running import Game  # noqa: E402


def pytest_configure(config):
    config.addinivalue_line("markers", "screen(width, height): the X screen's size")
    config.addinivalue_line("markers", "weston(width, height, scale): weston's output")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.failed:
        item.rilvo_failed = True


@pytest.fixture
def session(request):
    s = Session(re.sub(r"\W+", "-", request.node.name))
    yield s
    if getattr(request.node, "rilvo_failed", False):
        folder = Path(os.environ.get("RILVO_E2E_ARTEFACTS") or Path(tempfile.gettempdir(), "rilvo-e2e-artefacts")) / re.sub(r"\W+", "-", request.node.name)
        kept = s.keep(folder)
        game_log = s.log("rilvo")
        if game_log:
            print("the game's last output:\n" + "\n".join("  rilvo: " + line for line in game_log.splitlines()[-40:]),
                  file=sys.stderr)
        print("kept for %s: %s" % (request.node.nodeid, " ".join(str(k) for k in kept)), file=sys.stderr)
        shots = os.environ.get("RILVO_SHOTS")
        if shots and (folder / "shot.png").exists():
            shutil.copy(folder / "shot.png", Path(shots) / ("failed-%s.png" % folder.name))
    s.close()


@pytest.fixture
def xvfb(session, request):
    marker = request.node.get_closest_marker("screen")
    session.start_xvfb(*(marker.args if marker else ()))
    return session


@pytest.fixture
def openbox(xvfb):
    xvfb.start_openbox()
    return xvfb


@pytest.fixture
def weston(xvfb, request):
    marker = request.node.get_closest_marker("weston")
    xvfb.start_weston(*(marker.args if marker else ()))
    return xvfb


@pytest.fixture
def a11y_bus(session):
    session.start_a11y_bus()
    return session


@pytest.fixture
def field():
    return layout()


@pytest.fixture
def launch(session):
    def start(platform="xcb", env=None, args=()):
        program = os.environ.get("RILVO_GAME") or shutil.which("rilvo")
        assert program, "no game: set RILVO_GAME"
        child = dict(os.environ, QT_QPA_PLATFORM=platform, XDG_DATA_HOME=str(session.scratch / "data"),
                     **(env or {}))
        child = {k: v for k, v in child.items() if v is not None}
        process = session.start("rilvo", [os.path.realpath(program), *args], env=child, cwd=session.scratch)
        return Game(session, process)
    return start
