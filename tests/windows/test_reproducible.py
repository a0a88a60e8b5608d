# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One tree gives one installer, one zip and one archive of symbols. The game of the build
(RILVO_WINDOWS_BUILD, build-windows/) is packed by windows-package.sh from a copy of the tree;
then, under another umask, user, time zone, locale, temporary folder and clock
(tests/e2e/elsewhere.py), in a longer folder with spaces:
- the same game is packed again from another copy of the tree, from a copy of the game whose
  files have other times and modes;
- a copy of the tree builds the game once more in its build-windows/, compiled afresh without
  its tests (windows-build.sh --game), and packs that.
Each time the three files must be the same as the first packing's, byte for byte; where they
are not, diffoscope shows how. Every binary's time stamp is SOURCE_DATE_EPOCH. KEEP=1 keeps
the packings."""
import os
import shutil
import struct
import subprocess
import tempfile
import zipfile
from dataclasses import dataclass
from pathlib import Path

import pytest

from conftest import BUILD, TREE, VERSION
from elsewhere import AHEAD, OtherUser, differences, other_user, run_as, russian, varied

FILES = ("setup.exe", "windows-x64.zip", "windows-x64-dbgsym.zip")
LONG = "a packing folder whose name is much longer than the first one's"


def copy_tree(folder):
    subprocess.run(["bash", "-c", 'source "$1/scripts/lib/tree.sh" && copy_tree "$1" "$2"', "sh", TREE, folder],
                   check=True)


def pack(folder, umask, user, env, clock=None):
    """The tree and the game copied into folder, and packed there; what the packing ran under."""
    (folder / "tmp").mkdir(parents=True)
    copy_tree(folder / "tree")
    # Plain copies: new times, and modes from this umask.
    old = os.umask(int(umask, 8))
    try:
        shutil.copytree(BUILD / "deploy", folder / "build" / "deploy", copy_function=shutil.copy)
        (folder / "build" / "data" / "windows").mkdir(parents=True)
        shutil.copy(os.environ.get("RILVO_ICO") or BUILD / "data" / "windows" / "rilvo.ico",
                    folder / "build" / "data" / "windows" / "rilvo.ico")
        shutil.copy(os.environ.get("RILVO_INSTALLER_PICTURE") or BUILD / "data" / "windows" / "installer.bmp",
                    folder / "build" / "data" / "windows" / "installer.bmp")
    finally:
        os.umask(old)
    if user.uid == 65534:
        subprocess.run(["chown", "-R", "65534:65534", str(folder)], check=True)
    passed = {name: os.environ[name] for name in ("RILVO_QT_WINDOWS", "RILVO_QT_SOURCE_VERSION") if os.environ.get(name)}
    return run_as([folder / "tree" / "scripts" / "windows-package.sh", folder / "build"], Path(str(folder) + ".log"),
                  umask, user.command, dict(env, HOME=str(folder), TMPDIR=str(folder / "tmp"), **passed), clock)


def time_stamps(folder):
    """Each binary's COFF time stamp: 8 bytes past the "PE" signature that 0x3C points to."""
    stamps = {}
    for path in sorted(folder.rglob("*")):
        if path.suffix in (".exe", ".dll"):
            data = path.read_bytes()
            header, = struct.unpack_from("<I", data, 0x3C)
            stamps[str(path.relative_to(folder))] = struct.unpack_from("<I", data, header + 8)[0]
    return stamps


@dataclass
class Work:
    folder: Path
    nobody: OtherUser  # who the second runs run as
    first: object  # what the first packing ran under
    locale: dict  # the second runs' locale
    locale_said: str


@pytest.fixture(scope="module")
def work():
    """The first packing, of the build's game as this user, umask 022, TZ UTC0 and C.UTF-8, into
    a/build/dist, which the other packings must match."""
    nobody = other_user()
    folder = Path(tempfile.mkdtemp())
    folder.chmod(0o755)
    try:
        first = pack(folder / "a", "022", OtherUser([], None, ""),
                     {"TZ": "UTC0", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        (folder / "locale").mkdir()
        locale, locale_said = russian(folder / "locale")
        yield Work(folder, nobody, first, locale, locale_said)
    finally:
        if not os.environ.get("KEEP"):
            remove = ["rm", "-rf", str(folder)]
            subprocess.run([*nobody.command, *remove] if nobody.uid == 0 else remove, check=False)


def same_as_first(work, dist, what):
    """Fails unless dist holds the first packing's three files, byte for byte."""
    found = []
    for kind in FILES:
        name = "rilvo-%s-%s" % (VERSION, kind)
        a, b = work.folder / "a" / "build" / "dist" / name, dist / name
        assert a.is_file() and b.is_file() and a.stat().st_size and b.stat().st_size, "%s was not made twice" % name
        found.append(differences(a, b, work.folder / ("%s.%s.diff" % (name, dist.parts[len(work.folder.parts)]))))
    assert not any(found), "%s:\n%s" % (what, "\n".join(filter(None, found)))


def test_one_build_gives_one_package(work):
    long = work.folder / "b" / LONG / "deeper"
    # faketime shifts the times that stat reports too, which no later clock does: the
    # files' own times are left as they are.
    second = pack(long, "002", work.nobody, dict(TZ="XYZ-14", NO_FAKE_STAT="1", **work.locale), AHEAD)
    wrong = varied(work.first, second, work.nobody)
    assert not wrong, "; ".join(wrong)
    print("varied: umask 022, then 002; user %s; folder %s, then %s; TZ UTC0, then XYZ-14; locale C.UTF-8, "
          "then %s; clock now, then 398 days ahead" % (work.nobody.said, work.folder / "a", long, work.locale_said))
    same_as_first(work, long / "build" / "dist", "one build of the game gives two packages")

    # Two packings within one second would hide a time taken from the clock: every
    # binary's own time stamp is that of debian/changelog's newest entry.
    epoch = int(subprocess.run(["dpkg-parsechangelog", "-l", str(TREE / "debian" / "changelog"), "-S", "Timestamp"],
                               check=True, capture_output=True, text=True).stdout)
    with zipfile.ZipFile(work.folder / "a" / "build" / "dist" / ("rilvo-%s-windows-x64.zip" % VERSION)) as z:
        z.extractall(work.folder / "unpacked")
    stamps = time_stamps(work.folder / "unpacked")
    assert stamps, "no binaries in the zip"
    wrong = {name: stamp for name, stamp in stamps.items() if stamp != epoch}
    assert not wrong, "binaries whose time stamp is not %d: %s" % (epoch, wrong)
    print("every binary's time stamp is %d: %d binaries" % (epoch, len(stamps)))


def test_two_builds_give_one_package(work):
    assert os.environ.get("RILVO_QT_WINDOWS"), "windows-build.sh names Qt for Windows: RILVO_QT_WINDOWS unset"
    # No apostrophe: windres hands its preprocessor's command to a shell, which it breaks.
    long = work.folder / "c" / "a build folder whose name is much longer than the first" / "deeper"
    copy_tree(long / "tree")
    # The icon tool of this machine, which draws the icon in the build.
    (long / "tmp").mkdir()
    shutil.copy(BUILD / "host" / "tools" / "makeicons", long / "makeicons")
    if work.nobody.uid == 65534:
        subprocess.run(["chown", "-R", "65534:65534", str(work.folder / "c")], check=True)
    passed = {name: os.environ[name] for name in ("RILVO_QT_WINDOWS", "RILVO_QT_SOURCE_VERSION", "JOBS")
              if os.environ.get(name)}
    env = dict(work.locale, TZ="XYZ-14", NO_FAKE_STAT="1", HOME=str(long), TMPDIR=str(long / "tmp"),
               RILVO_MAKEICONS=str(long / "makeicons"), **passed)
    build = long / "tree" / "build-windows"
    second = run_as(["bash", "-c", '"$1/scripts/windows-build.sh" --game "$2" && "$1/scripts/windows-package.sh" "$2"',
                     "sh", long / "tree", build], Path(str(long) + ".log"), "002", work.nobody.command, env, AHEAD)
    wrong = varied(work.first, second, work.nobody)
    assert not wrong, "; ".join(wrong)
    print("varied: built with the tests through ccache, then compiled afresh without them; umask 022, then 002; "
          "user %s; folder %s, then %s; TZ UTC0, then XYZ-14; locale C.UTF-8, then %s; clock now, then 398 days ahead"
          % (work.nobody.said, BUILD, build, work.locale_said))
    same_as_first(work, build / "dist", "two builds of the game give two packages")
