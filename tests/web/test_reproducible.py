# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One tree gives one zip of the page: the page that web-build.sh built (RILVO_WEB_BUILD names
its folder, build-web/) is packed by web-package.sh, and a copy of the tree in a longer folder
with spaces builds the page once more, compiled afresh (web-build.sh --page), and packs it,
under another umask, user, home, temporary folder, time zone, locale and clock
(tests/e2e/elsewhere.py). The two zips must be the same, byte for byte; where they are not,
diffoscope shows how. KEEP=1 keeps the builds.

    RILVO_WEB_BUILD=build-web python3 -B -m pytest -p no:cacheprovider -v -s tests/web"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no compiled copies in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from elsewhere import AHEAD, differences, other_user, run_as, russian, varied  # noqa: E402

TREE = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("RILVO_WEB_BUILD") or TREE / "build-web").resolve()
# What the second build takes from this machine, as web-build.sh has it: Qt for the browser and
# emscripten's folder.
PASSED = ("RILVO_QT_WEB", "EMSDK", "EM_CONFIG", "JOBS")


def test_two_builds_give_one_zip():
    assert (BUILD / "page" / "rilvo.wasm").is_file(), "no page in %s: web-build.sh builds it" % BUILD
    missing = [name for name in PASSED[:3] if not os.environ.get(name)]
    assert not missing, "web-build.sh names Qt and emscripten: %s unset" % ", ".join(missing)
    nobody = other_user()
    work = Path(tempfile.mkdtemp())
    work.chmod(0o755)
    try:
        (work / "a").mkdir()
        first = run_as([TREE / "scripts" / "web-package.sh", BUILD, work / "a"], work / "a.log", "022",
                       env={"TZ": "UTC0", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})

        long = work / "b" / "a build folder whose name is much longer than the first one's" / "deeper"
        subprocess.run(["bash", "-c", 'source "$1/scripts/lib/tree.sh" && copy_tree "$1" "$2"', "sh", TREE,
                        long / "tree"], check=True)
        # The icon tool of this machine, which draws the page's icon in the build.
        (long / "tmp").mkdir()
        shutil.copy(BUILD / "host" / "tools" / "makeicons", long / "makeicons")
        (work / "locale").mkdir()
        locale, locale_said = russian(work / "locale")
        if nobody.uid == 65534:
            subprocess.run(["chown", "-R", "65534:65534", str(work / "b")], check=True)
        passed = {name: os.environ[name] for name in PASSED if os.environ.get(name)}
        env = dict(locale, TZ="XYZ-14", NO_FAKE_STAT="1", HOME=str(long), TMPDIR=str(long / "tmp"),
                   RILVO_MAKEICONS=str(long / "makeicons"), **passed)
        second = run_as(["bash", "-c", '"$1/scripts/web-build.sh" --page "$2" && "$1/scripts/web-package.sh" "$2"',
                         "sh", long / "tree", long / "build"], Path(str(long) + ".log"), "002", nobody.command, env,
                        AHEAD)
        wrong = varied(first, second, nobody)
        assert not wrong, "; ".join(wrong)
        print("varied: built with ccache, then compiled afresh; umask 022, then 002; user %s; folder %s, then %s; "
              "TZ UTC0, then XYZ-14; locale C.UTF-8, then %s; clock now, then 398 days ahead"
              % (nobody.said, BUILD, long / "build", locale_said))

        zips = sorted(p.name for p in (work / "a").glob("rilvo-*-web.zip"))
        assert len(zips) == 1, "web-package.sh packed %s" % zips
        a, b = work / "a" / zips[0], long / "build" / "dist" / zips[0]
        assert b.is_file() and b.stat().st_size, "the second build packed no %s" % zips[0]
        found = differences(a, b, work / (zips[0] + ".diff"))
        assert not found, "two builds of the page give two zips:\n" + found
    finally:
        if not os.environ.get("KEEP"):
            shutil.rmtree(work, ignore_errors=True)
