# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Started where Qt cannot start its platform, the game says why in one line and exits with
1; a platform that needs no display runs without one."""
import os
import subprocess

import pytest

# A display number no server listens on.
UNREACHABLE = ":4711"


def game():
    return os.path.realpath(os.environ["RILVO_GAME"])


def environment(**settings):
    env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY")}
    env.update(settings)
    return env


@pytest.mark.parametrize("settings, expected", [
    ({}, "DISPLAY и WAYLAND_DISPLAY не заданы"),
    ({"DISPLAY": UNREACHABLE}, "дисплей недоступен (DISPLAY=%s)" % UNREACHABLE),
    ({"DISPLAY": ":0", "QT_QPA_PLATFORM": "bogus"}, "платформы «bogus», заданной в QT_QPA_PLATFORM, у Qt нет (есть: "),
    ({"QT_QPA_PLATFORM": "bogus"}, "платформы «bogus»"),
], ids=["no display", "unreachable display", "unknown platform", "unknown platform, no display"])
def test_refused(settings, expected):
    done = subprocess.run([game()], env=environment(**settings), stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=20)
    out = (done.stdout + done.stderr).rstrip("\n")
    assert done.returncode == 1, out
    assert len(out.splitlines()) == 1, out
    assert expected in out


def test_offscreen_runs():
    """Still running after a second, ended by the timeout rather than by a fault of its own."""
    with pytest.raises(subprocess.TimeoutExpired):
        subprocess.run([game()], env=environment(QT_QPA_PLATFORM="offscreen"), stdin=subprocess.DEVNULL,
                       capture_output=True, timeout=1)
