# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Windows programs under wine in a test's desktop session, the one place where the tests
know what wine needs.

A wine prefix takes wineboot a while to make, so it is made once for each version of wine
(in RILVO_E2E_WINE_PREFIXES, else ~/.cache/rilvo/wine-e2e) and each test gets a copy of its
own beside it: the tests run in parallel, each on a display of its own, and a prefix's server
and registry are shared by every program that uses the prefix. The copy links the system's
DLLs (most of the prefix's 700 MB), which nothing writes, and copies all else. Its server is
kept running for the test (wineserver -p), so that a game started twice in a test does not
pay for a new server, and is ended with the test.

Wine hides the host's QT_ variables from a Windows program and hands WINEQT_ ones to it as
QT_: start() passes the Qt settings it is given so. WINEDEBUG=-all keeps wine's own notes out
of the game's log. The display gets a Russian keyboard beside the English one, so that
xdotool types Cyrillic names into Windows programs. RILVO_WINE names wine (wine on the PATH
by default).

make_prefix() is the one maker of a prefix: scripts/wine-run.sh, the build's emulator, makes
its own with it and takes its settings from it (wine.py env prints them), and so do the
installer's tests (tests/windows/).

  wine.py make PREFIX       makes the prefix unless it is made
  wine.py env               the settings (WINEDEBUG, WINEDLLOVERRIDES), NAME=VALUE a line"""
import fcntl
import json
import os
import re
import secrets
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no compiled copies in the source tree

WINE = os.environ.get("RILVO_WINE") or "wine"
# No Mono or Gecko: nothing here needs them, and wineboot would ask to download them; and none
# of the menu entries for this machine's desktop that wine makes of a shortcut, which are no
# part of Windows.
QUIET = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d"}
# The offscreen platform on Windows reads its fonts from one folder with FreeType: wine's own
# Tahoma and MS Sans Serif, as on Windows, and DejaVu for what else is asked.
FONTS = ("/usr/share/wine/fonts", "/usr/share/fonts/truetype/dejavu")


def wine_version():
    return subprocess.run([WINE, "--version"], check=True, capture_output=True, text=True).stdout.strip()


def prefixes():
    return Path(os.environ.get("RILVO_E2E_WINE_PREFIXES")
                or Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache", "rilvo", "wine-e2e"))


def make_prefix(prefix, log=None):
    """Makes the prefix unless it is made (a prefix without its stamp was cut short, and is
    made again), with a folder of fonts (PREFIX/rilvo-fonts) for the offscreen platform; under
    a lock beside it, as parallel tests ask for it at once. wineboot's output goes to log."""
    prefix = Path(prefix)
    prefix.parent.mkdir(parents=True, exist_ok=True)
    with open(prefix.parent / (prefix.name + ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        made = prefix / ".rilvo-prefix-made"
        if made.exists():
            return prefix
        shutil.rmtree(prefix, ignore_errors=True)
        # No display: the prefix keeps nothing of one, and wineboot shows no window then.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(QUIET, WINEPREFIX=str(prefix))
        output = dict(stdout=log, stderr=subprocess.STDOUT) if log else dict(capture_output=True)
        # The server that wine starts lives on, and gets no descriptor of this one's (the
        # lock's), as subprocess closes them.
        subprocess.run([WINE, "wineboot", "--init"], env=env, check=True, timeout=600, **output)
        subprocess.run(["wineserver", "--wait"], env=env, check=True, timeout=600)
        fonts = prefix / "rilvo-fonts"
        fonts.mkdir()
        for folder in FONTS:
            for font in sorted(Path(folder).glob("*.ttf")):
                (fonts / font.name).symlink_to(font)
        made.write_text(wine_version() + "\n")
    return prefix


def prepared_prefix():
    """The prefix of this version of wine, made on the first call on a machine."""
    return make_prefix(prefixes() / re.sub(r"[^\w.]+", "-", wine_version()))


class Wine:
    """A copy of the prepared prefix in the session's scratch folder, with its server."""

    def __init__(self, session):
        from desktop import run  # the X tools, which the maker of a prefix needs not
        self.session = session
        template = prepared_prefix()
        (prefixes() / "copies").mkdir(exist_ok=True)
        self.prefix = Path(tempfile.mkdtemp(prefix="prefix.", dir=prefixes() / "copies"))
        shared = [template / "drive_c" / "windows" / name for name in ("system32", "syswow64", "winsxs")]

        def link_or_copy(source, target):
            if any(Path(source).is_relative_to(folder) for folder in shared):
                os.link(source, target)
            else:
                shutil.copy2(source, target)
        shutil.copytree(template, self.prefix, symlinks=True, copy_function=link_or_copy, dirs_exist_ok=True)
        session.setenv("WINEPREFIX", str(self.prefix))
        for name, value in QUIET.items():
            session.setenv(name, value)
        # The test's files, in a folder whose path needs no shifted key to type (xdotool's
        # shift may come too late for wine): no underscore, and no drive's colon (typed()).
        self.files = Path(tempfile.gettempdir(), "rilvo-wine-" + secrets.token_hex(6))
        self.files.mkdir()
        # The keyboard of a Russian player, English and Russian: wine reads the keymap as a
        # program starts, and a key that xdotool maps afterwards to type a letter missing
        # from it reaches the program as nothing.
        run("setxkbmap", "-layout", "us,ru")
        # It returns once the server listens; close() ends it.
        subprocess.run(["wineserver", "--persistent"], check=True, timeout=60)

    def start(self, name, program, args=(), qt=None, cwd=None, env=None):
        """Starts a Windows program; qt holds Qt's settings by their names on the host
        (QT_QPA_PLATFORM, ...); env other variables, None taking one out."""
        extra = env or {}
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WINEQT_"))}
        env.update({"WINE" + k: v for k, v in (qt or {}).items()})
        env.update(extra)
        env = {k: v for k, v in env.items() if v is not None}
        return self.session.start(name, [WINE, program, *args], env=env, cwd=cwd or self.session.scratch)

    def frame(self, window):
        """The frame that Windows has for an X window of a program of the prefix, and the work
        area of its desktop, each (x, y, width, height): Windows' own frame, which need not be
        the window manager's. RILVO_E2E_WINDOW_PROBE names the program that tells them."""
        from desktop import client_corner, run
        probe = os.environ.get("RILVO_E2E_WINDOW_PROBE")
        assert probe, "no program to tell where Windows has the windows: set RILVO_E2E_WINDOW_PROBE"
        lines = [json.loads(line) for line in run(WINE, os.path.realpath(probe)).splitlines() if line.startswith("{")]
        corner = list(client_corner(window))
        work = next(line["work"] for line in lines if "work" in line)
        frames = [line["frame"] for line in lines if line.get("client") == corner]
        assert len(frames) == 1, "Windows has %d windows with a client area at %s" % (len(frames), corner)
        return tuple(frames[0]), tuple(work)

    def close(self):
        """Ends every program of the prefix and its server."""
        subprocess.run(["wineserver", "--kill"], check=False, capture_output=True, timeout=60)
        subprocess.run(["wineserver", "--wait"], check=False, capture_output=True, timeout=60)
        shutil.rmtree(self.prefix, ignore_errors=True)
        shutil.rmtree(self.files, ignore_errors=True)


def windows_path(path):
    """A host path as a Windows program names it: wine's drive Z: is the root."""
    from desktop import run
    return run("winepath", "--windows", str(path)).strip()


def typed(path):
    """A host path as it is typed into a Windows program started in a folder of drive Z:,
    from the root of that drive: no colon, which needs the shift."""
    name = windows_path(path)
    assert name.startswith("Z:\\"), "%s is not on drive Z: (%s)" % (path, name)
    return name[2:]


if __name__ == "__main__":
    if sys.argv[1:2] == ["env"] and len(sys.argv) == 2:
        print("\n".join("%s=%s" % item for item in QUIET.items()))
    elif sys.argv[1:2] == ["make"] and len(sys.argv) == 3:
        make_prefix(sys.argv[2])
    else:
        sys.exit(__doc__)
