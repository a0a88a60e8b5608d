# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One source gives one package: the source package that package_test.sh built, with its
tests, into RILVO_PACKAGE_OUT is built again with dpkg-buildpackage and without them, under
another umask, user, build path (of another length), home, time zone, locale, clock and number
of jobs (tests/e2e/elsewhere.py). The .debs must be the same, byte for byte: neither the tests
nor any of those may change the package. Where they differ, diffoscope shows how.
SOURCE_DATE_EPOCH is left to dpkg, which takes it from debian/changelog. KEEP=1 keeps the
build."""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no compiled copies in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from elsewhere import AHEAD, Ran, differences, other_user, run_as, russian, varied  # noqa: E402

SOURCE = Path(os.environ.get("RILVO_SOURCE_DIR") or Path(__file__).resolve().parents[2])
OUT = Path(os.environ.get("RILVO_PACKAGE_OUT", "package"))


def test_one_source_gives_one_package():
    assert (OUT / "builder").is_file(), "no first build in %s: package_test builds it" % OUT
    # package_test.sh's build: user, umask, clock, jobs and how it compiled.
    uid, umask, clock, jobs, *compiler = (OUT / "builder").read_text().split()
    first_jobs = int(jobs)
    jobs = 3 if first_jobs == 2 else 2
    other = other_user()
    work = Path(tempfile.mkdtemp())
    work.chmod(0o755)
    try:
        (work / "source").mkdir()
        for file in (OUT / "source").iterdir():
            shutil.copy(file, work / "source")
        dsc = next((work / "source").glob("*.dsc"))
        subprocess.run(["chmod", "-R", "a+rX", str(work / "source")], check=True)
        (work / "locale").mkdir()
        locale, locale_said = russian(work / "locale")
        long = work / "b" / "a-build-folder-whose-name-is-much-longer-than-the-first-one-and-has-spaces in-it" / "deeper"
        long.mkdir(parents=True)
        (work / "home-b").mkdir()
        if other.uid == 65534:
            for folder in (work / "home-b", long):
                os.chown(folder, 65534, 65534)
        env = dict(HOME=str(work / "home-b"), TZ="XYZ-14", **locale)
        run_as(["dpkg-source", "-x", dsc, long / "rilvo"], work / "dpkg-source.log", "002", other.command, env)
        built = run_as(["bash", "-c", 'cd "$1" && dpkg-buildpackage -us -uc -b', "sh", long / "rilvo"],
                       Path(str(long / "rilvo") + ".log"), "002", other.command,
                       dict(env, DEB_BUILD_OPTIONS="nocheck parallel=%d" % jobs), clock=AHEAD)
        first = Ran(int(uid), umask, int(clock), "UTF-8")
        wrong = varied(first, built, other)
        if "LOCPATH" in locale and built.charmap != "UTF-8":
            wrong.append("the second build's locale had %s" % built.charmap)
        assert not wrong, "; ".join(wrong)
        compiled = ("compiled through ccache, then by the compiler alone;" if compiler == ["ccache"]
                    else "compiled by the compiler alone both times;")
        print("varied: tests, then none; %s umask 022, then 002; user %s; path %s, then %s; TZ UTC0, then XYZ-14; "
              "locale C.UTF-8, then %s; clock then, then 398 days ahead; jobs %d, then %d"
              % (compiled, other.said, OUT / "a" / "rilvo", long / "rilvo", locale_said, first_jobs, jobs))

        version = subprocess.run(["dpkg-parsechangelog", "-l", str(SOURCE / "debian" / "changelog"), "-S", "Version"],
                                 check=True, capture_output=True, text=True).stdout.strip()
        arch = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True, text=True).stdout.strip()
        found = []
        for deb in ("rilvo_%s_%s.deb" % (version, arch), "rilvo-dbgsym_%s_%s.deb" % (version, arch)):
            a, b = OUT / "a" / deb, long / deb
            assert a.is_file() and b.is_file() and a.stat().st_size and b.stat().st_size, "%s was not built twice" % deb
            found.append(differences(a, b, work / (deb + ".diff")))
        assert not any(found), "two builds of one source give two packages:\n" + "\n".join(filter(None, found))
    finally:
        if not os.environ.get("KEEP"):
            # Root's files, where sudo built the second.
            subprocess.run([*other.command, "rm", "-rf", str(work)] if other.uid == 0 else ["rm", "-rf", str(work)],
                           check=False)
