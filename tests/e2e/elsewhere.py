# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A build or a packing as on another machine, for the tests that make a package twice and
want the same bytes (tests/packaging/, tests/windows/): the command runs with a clean
environment, under the umask given, as the user that a command prefix makes (other_user()),
with faketime's clock shifted, and reports what it ran under, as it saw it.

    first = run_as(["dpkg-buildpackage", ...], log, "022", env={"TZ": "UTC0", ...})
    second = run_as([...], log, "002", user=OTHER.command, env={"TZ": "XYZ-14", **russian(dir)},
                    clock=AHEAD)
    assert varied(first, second, OTHER) == []
"""
import difflib
import os
import re
import shutil
import subprocess
from dataclasses import dataclass

PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
# Another day, month and year everywhere, with UTC+14 (TZ=XYZ-14).
AHEAD = "+398d"
AHEAD_SECONDS = 398 * 86400

# The command's own shell says what it runs under before it starts the command, under the
# clock that the command gets.
REPORT = r'''umask "$1" && shift && clock=(${FAKE_CLOCK:+faketime -f "$FAKE_CLOCK"}) &&
    echo "ran-as: $(id -u) $(umask) $("${clock[@]}" date +%s) $(locale charmap)" && exec "${clock[@]}" "$@"'''


@dataclass
class Ran:
    """What a command ran under: user id, umask, the clock's seconds, the character set."""
    uid: int
    umask: str
    clock: int
    charmap: str


@dataclass
class OtherUser:
    command: list  # the prefix that runs a command as that user
    uid: int  # the user's id, or None where it is not varied
    said: str  # what the user is, for the tests' report


def other_user():
    """Another user for the second run: an ordinary one (65534) where this is root, root where
    sudo lets this user be root without a password, else this user again, which is said."""
    if os.geteuid() == 0:
        return OtherUser(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"], 65534,
                         "root, then the ordinary user 65534")
    name = subprocess.run(["id", "-un"], capture_output=True, text=True).stdout.strip()
    if shutil.which("sudo") and subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0:
        return OtherUser(["sudo", "-n"], 0, "%s, then root" % name)
    return OtherUser([], None, "%s both times: the user is NOT varied, since this is not root and sudo is "
                     "missing or asks for a password" % name)


def russian(folder):
    """The environment of a Russian locale, ru_RU.UTF-8, made in folder, since a build machine
    may have none; (environment, what it is)."""
    env = {"LANG": "ru_RU.UTF-8", "LC_ALL": "ru_RU.UTF-8", "LANGUAGE": "ru:en"}
    made = subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", str(folder / "ru_RU.UTF-8")],
                          capture_output=True, text=True)
    subprocess.run(["chmod", "-R", "a+rX", str(folder)], check=False)
    if made.returncode == 0:
        return dict(env, LOCPATH=str(folder)), "ru_RU.UTF-8"
    why = (made.stderr.strip().splitlines() or ["status %d" % made.returncode])[-1]
    return env, "ru_RU.UTF-8 by name only (localedef could not make it: %s)" % why


def run_as(command, log, umask, user=(), env=None, clock=None):
    """Runs command with only PATH and env in its environment, under umask, as the user that
    the user prefix makes, with the clock shifted by clock (faketime's "+398d"); its output
    goes to log. Fails with the log's end unless it succeeds; returns what it ran under."""
    environment = dict(env or {}, PATH=PATH, **({"FAKE_CLOCK": clock} if clock else {}))
    with open(log, "wb") as out:
        status = subprocess.run([*user, "env", "-i", *("%s=%s" % item for item in environment.items()),
                                 "bash", "-c", REPORT, "sh", umask, *map(str, command)],
                                stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL).returncode
    text = log.read_text(errors="replace")
    assert status == 0, "%s failed with status %d:\n%s" % (command[0], status, "\n".join(text.splitlines()[-60:]))
    uid, mask, seconds, charmap = re.search(r"^ran-as: (\d+) (\d+) (\d+) (\S+)$", text, re.M).groups()
    return Ran(int(uid), mask, int(seconds), charmap)


def varied(first, second, other):
    """What did not vary between the runs as it should have: the umask from 022 to 002, the
    user where another was to be had, the clock 398 days ahead."""
    wrong = []
    if (first.umask, second.umask) != ("0022", "0002"):
        wrong.append("the runs had umasks %s and %s" % (first.umask, second.umask))
    if other.uid is not None and second.uid == first.uid:
        wrong.append("the second run ran as the same user, %d" % second.uid)
    if second.clock < first.clock + AHEAD_SECONDS - 86400:
        wrong.append("the second run's clock was not ahead")
    return wrong


def differences(a, b, report):
    """None where two builds of a file are the same to the byte; else diffoscope's account,
    all of it in report, its first 200 lines returned."""
    if a.read_bytes() == b.read_bytes():
        print("the same %s twice: %d bytes" % (a.name, a.stat().st_size))
        return None
    subprocess.run(["diffoscope", "--no-progress", "--text", str(report), str(a), str(b)],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    lines = report.read_text(errors="replace").splitlines() if report.exists() else []
    if not lines:
        lines = list(difflib.unified_diff(["%d bytes" % a.stat().st_size], ["%d bytes" % b.stat().st_size]))
    return "%s differs (diffoscope, the first 200 of %d lines):\n%s" % (a.name, len(lines), "\n".join(lines[:200]))
