# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One build of the Windows game gives one installer, one zip and one archive of symbols: the
game of the build is packed twice by windows-package.sh from two copies of the tree, the
second in a longer folder with spaces, under another umask, user, time zone, locale, temporary
folder and clock (tests/e2e/elsewhere.py), from a copy of the game whose files have other
times and modes. The three files must be the same, byte for byte; where they are not,
diffoscope shows how. Every binary's time stamp is SOURCE_DATE_EPOCH. KEEP=1 keeps the
packings."""
import os
import shutil
import struct
import subprocess
import tempfile
import zipfile
from pathlib import Path

from conftest import BUILD, TREE, VERSION
from elsewhere import AHEAD, OtherUser, differences, other_user, run_as, russian, varied

FILES = ("setup.exe", "windows-x64.zip", "windows-x64-dbgsym.zip")


def pack(folder, umask, user, env, clock=None):
    """The tree and the game copied into folder, and packed there; what the packing ran under."""
    (folder / "tmp").mkdir(parents=True)
    subprocess.run(["bash", "-c", 'source "$1/scripts/lib/tree.sh" && copy_tree "$1" "$2"', "sh", TREE,
                    folder / "tree"], check=True)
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


def test_one_build_gives_one_package():
    nobody = other_user()
    same = OtherUser([], None, "")
    work = Path(tempfile.mkdtemp())
    work.chmod(0o755)
    try:
        first = pack(work / "a", "022", same, {"TZ": "UTC0", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        long = work / "b" / "a packing folder whose name is much longer than the first one's" / "deeper"
        (work / "locale").mkdir()
        locale, locale_said = russian(work / "locale")
        # faketime shifts the times that stat reports too, which no later clock does: the
        # files' own times are left as they are.
        second = pack(long, "002", nobody, dict(TZ="XYZ-14", NO_FAKE_STAT="1", **locale), AHEAD)
        wrong = varied(first, second, nobody)
        assert not wrong, "; ".join(wrong)
        print("varied: umask 022, then 002; user %s; folder %s, then %s; TZ UTC0, then XYZ-14; locale C.UTF-8, "
              "then %s; clock now, then 398 days ahead" % (nobody.said, work / "a", long, locale_said))

        found = []
        for kind in FILES:
            name = "rilvo-%s-%s" % (VERSION, kind)
            a, b = work / "a" / "build" / "dist" / name, long / "build" / "dist" / name
            assert a.is_file() and b.is_file() and a.stat().st_size and b.stat().st_size, "%s was not made twice" % name
            found.append(differences(a, b, work / (name + ".diff")))
        assert not any(found), "one build of the game gives two packages:\n" + "\n".join(filter(None, found))

        # Two packings within one second would hide a time taken from the clock: every
        # binary's own time stamp is that of debian/changelog's newest entry.
        epoch = int(subprocess.run(["dpkg-parsechangelog", "-l", str(TREE / "debian" / "changelog"), "-S", "Timestamp"],
                                   check=True, capture_output=True, text=True).stdout)
        with zipfile.ZipFile(work / "a" / "build" / "dist" / ("rilvo-%s-windows-x64.zip" % VERSION)) as z:
            z.extractall(work / "unpacked")
        stamps = time_stamps(work / "unpacked")
        assert stamps, "no binaries in the zip"
        wrong = {name: stamp for name, stamp in stamps.items() if stamp != epoch}
        assert not wrong, "binaries whose time stamp is not %d: %s" % (epoch, wrong)
        print("every binary's time stamp is %d: %d binaries" % (epoch, len(stamps)))
    finally:
        if not os.environ.get("KEEP"):
            subprocess.run([*nobody.command, "rm", "-rf", str(work)] if nobody.uid == 0 else ["rm", "-rf", str(work)],
                           check=False)
