# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installer and the zip as a Windows player meets them, under wine on Xvfb, in a prefix
of their own (wine.make_prefix): the zip unpacked in a folder with a space and Cyrillic
letters, where the game starts and writes nothing; an install over an older version; then a
silent install for the current user and one for all users, each with its file list, Start
menu shortcut, the game started from it and quit with Ctrl+E, the Uninstall key's values and
an install of the same version over it; then the uninstaller, after which the prefix's files
and registry are as before and the saved game in the player's documents is whole.

The tests share the prefix and run in this order: the zip's game is the first to bring up
wine's display driver, which rewrites its devices' keys then, and would so show in the first
comparison of the registry. Each test makes all its checks and fails with every one that
failed, and with what wine said of programs that crashed meanwhile."""
import difflib
import hashlib
import os
import re
import subprocess
import zipfile
from pathlib import Path

import pytest

import lnk
from conftest import BUILD, TREE, VERSION, dist
from desktop import WAIT, Session, poll, run, xdotool
from savegame import winning_game
from wine import QUIET, WINE, make_prefix

EXPECTED = (TREE / "windows" / "installed-files.txt").read_text().splitlines()
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Rilvo"


def listing(folder, *fields, only_files=False):
    """Every file and folder under folder (itself too, as "."), one line each with the fields
    asked ("type", "size", "time"), in the C locale's order."""
    if not folder.exists():
        return []
    lines = []
    for path in [folder, *folder.rglob("*")]:
        info = path.lstat()
        kind = "l" if path.is_symlink() else "d" if path.is_dir() else "f"
        if only_files and kind != "f":
            continue
        values = {"type": kind, "size": str(info.st_size), "time": str(info.st_mtime_ns)}
        name = "." if path == folder else str(path.relative_to(folder))
        lines.append(" ".join([name] + [values[f] for f in fields]))
    return sorted(lines, key=lambda line: line.encode())


def files_in(folder):
    return listing(folder, only_files=True)


class Checks:
    """Checks that go on after one fails, as a player's list of faults does."""

    def __init__(self, prefix):
        self.prefix, self.failed, self.passed = prefix, [], 0

    def same(self, what, expected, actual):
        if expected == actual:
            self.passed += 1
            return
        e, a = (v.splitlines() if isinstance(v, str) else v if isinstance(v, list) else [repr(v)]
                for v in (expected, actual))
        self.failed.append("FAIL: %s:\n%s" % (what, "\n".join(difflib.unified_diff(e, a, "expected", "found", lineterm=""))))

    def done(self):
        print("%d passed, %d failed" % (self.passed, len(self.failed)))
        if self.failed:
            pytest.fail("\n".join(self.failed) + self.prefix.crashes(), pytrace=False)


class Prefix:
    """The tests' prefix and home in a session on Xvfb. What wine's own programs and the games
    say goes to wine.log: a program that crashes says so there ("Unhandled ..."), and wine's
    debugger then writes to the registry, which the comparisons would show with no word of
    which program it was."""

    def __init__(self, session):
        self.session = session
        home = session.scratch / "home"
        home.mkdir()
        self.path = session.scratch / "prefix"
        session.setenv("HOME", str(home))
        session.setenv("WINEPREFIX", str(self.path))
        for name, value in QUIET.items():
            session.setenv(name, value)
        self.log_path = session.scratch / "wine.log"
        self.log = open(self.log_path, "ab", buffering=0)
        make_prefix(self.path, self.log)
        self.local_appdata = self.win("%LOCALAPPDATA%")
        self.appdata = self.win("%APPDATA%")
        self.program_files = self.win("%ProgramW6432%")
        self.all_programs = self.win("%ProgramData%") + r"\Microsoft\Windows\Start Menu\Programs"
        self.public_desktop = self.win("%PUBLIC%") + r"\Desktop"
        # A saved game in the player's documents, which nothing here may touch, by the
        # end-to-end tests' one writer of saved games.
        self.saved = Path(self.unix(self.win("%USERPROFILE%") + r"\Documents"), "сохранённая игра.rilv")
        winning_game().write(self.saved)
        self.saved_sum = hashlib.sha256(self.saved.read_bytes()).hexdigest()

    def close(self):
        subprocess.run(["wineserver", "-k"], capture_output=True, check=False)
        self.log.close()

    def wine(self, *args):
        """A program under wine, its output in the log; its status."""
        return subprocess.run([WINE, *map(str, args)], stdout=self.log, stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL).returncode

    def asked(self, *args):
        """What a command prints, asked again while it prints nothing, as wine's tools may under
        load while the prefix's services start."""
        said = []

        def answer():
            result = subprocess.run(args, capture_output=True, stdin=subprocess.DEVNULL)
            self.log.write(result.stderr)
            said[:] = [result.stderr.decode(errors="replace")]
            return result.stdout.decode(errors="replace").replace("\r", "").replace("\0", "").strip("\n")
        return poll(answer, lambda: "no answer from %s: %s" % (" ".join(args), said[0] if said else ""))

    def win(self, variable):
        """A folder of Windows' by its variable: an unexpanded %NAME% is no answer."""
        value = self.asked(WINE, "cmd", "/c", "echo", variable)
        assert value != variable, "wine does not know %s" % variable
        return value

    def unix(self, path):
        return self.asked("winepath", "-u", path).rstrip("/")

    def wait(self):
        subprocess.run(["wineserver", "--wait"], check=False)

    def restart(self):
        self.wait()
        subprocess.run([WINE, "wineboot", "--restart"], stdout=self.log, stderr=subprocess.STDOUT, check=False)
        self.wait()

    def snapshot(self):
        """The prefix as the tests see it: every file and folder with its size, and the
        registry without the times at which wine last wrote each key. The uninstaller runs from
        a copy in the temporary folder, which it asks Windows to remove at the next start: the
        folder first, then the file in it, so the folder stays, empty. Such a folder is the one
        thing left out; a file in it would still show. The display driver's date, and the case
        of its monitor's name, are written anew at starts of wine."""
        self.wait()
        lines = ["drive_c" + line[1:] if line.startswith(".") else "drive_c/" + line
                 for line in listing(self.path / "drive_c", "type", "size")]
        lines = [line for line in lines if not re.match(r"drive_c/users/[^ ]*/Temp/~nsu[^/]*\.tmp d ", line)]
        for reg in sorted(self.path.glob("*.reg")):
            for line in reg.read_text(errors="replace").splitlines():
                if line.startswith(("#time=", '"DriverDateData"=')):
                    continue
                line = re.sub(r"^(\[.*\]) [0-9]*$", r"\1", line)
                lines.append(line.lower() if re.match(r'"DeviceInstance"="DISPLAY', line, re.I) else line)
        return lines

    def play_and_quit(self, program):
        """Starts a program, waits for the game's window, quits with Ctrl+E; the status, or
        what went wrong."""
        process = subprocess.Popen([WINE, str(program)], stdout=self.log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL)
        try:
            # A search may meet a window that wine destroys meanwhile, which xdotool takes for
            # an error: it is asked again until the game's window is there.
            window = poll(lambda: run("xdotool", "search", "--onlyvisible", "--name", "Rilvo", check=False).split(),
                          "no window from %s" % program)[0]
        except AssertionError as e:
            process.kill()
            process.wait()
            return str(e)
        try:
            poll(lambda: xdotool("windowfocus", "--sync", window) is not None, "", limit=WAIT)
        except AssertionError:
            pass  # a window that takes no focus still gets the keys of the pointer's place
        xdotool("key", "--clearmodifiers", "ctrl+e")
        try:
            return process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            return "still running %d s after Ctrl+E" % WAIT

    def reg_key(self, root):
        return subprocess.run([WINE, "reg", "query", root + "\\" + UNINSTALL_KEY], capture_output=True,
                              stdin=subprocess.DEVNULL).stdout.decode(errors="replace").replace("\r", "")

    @staticmethod
    def reg_value(listing, name):
        """The value's type and data, as reg query lists them, one space apart."""
        for line in listing.splitlines():
            words = line.split()
            if words and words[0] == name:
                return " ".join(words[1:])
        return ""

    def crashes(self):
        text = self.log_path.read_text(errors="replace")
        if "Unhandled" not in text:
            return ""
        lines = text.splitlines()
        crashed = []
        for i, line in enumerate(lines):
            if "Unhandled" in line:
                crashed += lines[i:i + 13]
        return "\nPrograms crashed in wine meanwhile:\n" + "\n".join(crashed[:100])


@pytest.fixture(scope="module")
def prefix():
    session = Session("installer")
    made = None
    try:
        session.start_xvfb()
        made = Prefix(session)
        yield made
    finally:
        if made:
            made.close()
        session.close()


def shortcut(path):
    """The target and the folder of a shortcut, one a line, or why it has none."""
    try:
        return "\n".join(lnk.read(Path(path).read_bytes()))
    except (OSError, ValueError) as e:
        return str(e)


def test_the_zip_runs_where_it_is_unpacked(prefix):
    checks = Checks(prefix)
    folder = prefix.session.scratch / "Мои игры" / "с флешки"
    folder.mkdir(parents=True)
    with zipfile.ZipFile(dist("windows-x64.zip")) as z:
        z.extractall(folder)
    game = folder / ("rilvo-" + VERSION)
    checks.same("the zip holds one folder, rilvo-" + VERSION, ["rilvo-" + VERSION], sorted(os.listdir(folder)))
    checks.same("the zip holds the installer's files", [f for f in EXPECTED if f != "uninstall.exe"], files_in(game))
    unpacked = listing(game, "size", "time")
    checks.same("the game from the unpacked zip quits with status 0", 0, prefix.play_and_quit(game / "rilvo.exe"))
    checks.same("the game wrote nothing into its folder", unpacked, listing(game, "size", "time"))
    checks.done()


def test_an_install_over_an_older_version(prefix):
    """An older version with a file that this one has not, made from the same script: the new
    install replaces it in place, and the file of the old one goes."""
    checks = Checks(prefix)
    old = prefix.session.scratch / "old"
    (old / "extra").mkdir(parents=True)
    (old / "extra" / "old.txt").write_text("an older file\n")
    with zipfile.ZipFile(dist("windows-x64.zip")) as z:
        (old / "rilvo.exe").write_bytes(z.read("rilvo-%s/rilvo.exe" % VERSION))
    (old / "files.nsh").write_text(
        '!macro InstallFiles\n    SetOutPath "$INSTDIR"\n    File "%s"\n    SetOutPath "$INSTDIR\\extra"\n'
        '    File "%s"\n    SetOutPath "$INSTDIR"\n!macroend\n!macro RemoveFiles\n    Delete "$INSTDIR\\rilvo.exe"\n'
        '    Delete "$INSTDIR\\extra\\old.txt"\n    RMDir "$INSTDIR\\extra"\n!macroend\n'
        % (old / "rilvo.exe", old / "extra" / "old.txt"))
    subprocess.run(["makensis", "-V1", "-INPUTCHARSET", "UTF8", "-DVERSION=0.9", "-DOUTFILE=%s" % (old / "setup.exe"),
                    "-DICON=%s" % (os.environ.get("RILVO_ICO") or BUILD / "data" / "windows" / "rilvo.ico"),
                    "-DLICENSE=%s" % (TREE / "LICENSES" / "GPL-3.0-or-later.txt"), "-DSIZE_KB=1",
                    "-DFILES=%s" % (old / "files.nsh"), str(TREE / "windows" / "rilvo.nsi")], check=True)
    prefix.restart()
    before = prefix.snapshot()
    folder = prefix.local_appdata + r"\Programs\Rilvo"
    prefix.wine(old / "setup.exe", "/S", "/CurrentUser")
    prefix.wait()
    checks.same("the older version installs its files", ["extra/old.txt", "rilvo.exe", "uninstall.exe"],
                files_in(Path(prefix.unix(folder))))
    prefix.wine(dist("setup.exe"), "/S", "/CurrentUser")
    prefix.wait()
    checks.same("the install over the older version leaves exactly the listed files", EXPECTED,
                files_in(Path(prefix.unix(folder))))
    entries = subprocess.run([WINE, "reg", "query", r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall"],
                             capture_output=True, stdin=subprocess.DEVNULL).stdout.decode(errors="replace")
    count = sum(1 for line in entries.replace("\r", "").splitlines() if line.lower().endswith("\\uninstall\\rilvo"))
    checks.same("the install over the older version leaves one entry, of version " + VERSION,
                "1 REG_SZ " + VERSION, "%d %s" % (count, prefix.reg_value(prefix.reg_key("HKCU"), "DisplayVersion")))
    prefix.wine(folder + r"\uninstall.exe", "/S", "/CurrentUser")
    prefix.restart()
    checks.same("the uninstall after the install over the older version leaves the prefix as before", before,
                prefix.snapshot())
    checks.done()


# (option, registry root, the game's folder, the Start menu's programs, the desktop with a
# shortcut or None), the folders as attributes of the prefix.
KINDS = {
    "for the current user": ("/CurrentUser", "HKCU", lambda p: p.local_appdata + r"\Programs\Rilvo",
                             lambda p: p.appdata + r"\Microsoft\Windows\Start Menu\Programs", lambda p: None),
    "for all users": ("/AllUsers", "HKLM", lambda p: p.program_files + r"\Rilvo", lambda p: p.all_programs,
                      lambda p: p.public_desktop),
}


@pytest.mark.parametrize("kind", list(KINDS))
def test_an_install_and_its_uninstall(prefix, kind):
    option, root, folder, programs, desktop = KINDS[kind]
    folder, programs, desktop = folder(prefix), programs(prefix), desktop(prefix)
    extra = ["/DesktopShortcut"] if desktop else []
    checks = Checks(prefix)
    # Both states are taken after a start of wine, which rewrites some of its registry.
    prefix.restart()
    before = prefix.snapshot()
    status = prefix.wine(dist("setup.exe"), "/S", option, *extra)
    prefix.wait()
    checks.same("the install %s ends with status 0" % kind, 0, status)
    installed = Path(prefix.unix(folder))
    checks.same("the install %s puts down the listed files in %s" % (kind, folder), EXPECTED, files_in(installed))

    target = shortcut(Path(prefix.unix(programs), "Rilvo.lnk"))
    checks.same("the Start menu shortcut %s leads to the installed game, run in its folder" % kind,
                folder + "\\rilvo.exe\n" + folder, target)
    checks.same("the game started from the shortcut's target %s quits with status 0" % kind, 0,
                prefix.play_and_quit((target.splitlines() or [""])[0]))
    if desktop:
        checks.same("the desktop shortcut %s leads to the game" % kind, folder + "\\rilvo.exe",
                    (shortcut(Path(prefix.unix(desktop), "Rilvo.lnk")).splitlines() or [""])[0])

    size = sum(p.stat().st_size for p in installed.rglob("*") if p.is_file() and p.name != "uninstall.exe")
    key = prefix.reg_key(root)
    for name, value in (("DisplayName", "REG_SZ Rilvo"), ("DisplayVersion", "REG_SZ " + VERSION),
                        ("Publisher", "REG_SZ Rilvo developers"), ("DisplayIcon", "REG_SZ %s\\rilvo.exe,0" % folder),
                        ("EstimatedSize", "REG_DWORD 0x%x" % ((size + 1023) // 1024)),
                        ("UninstallString", 'REG_SZ "%s\\uninstall.exe" %s' % (folder, option)),
                        ("QuietUninstallString", 'REG_SZ "%s\\uninstall.exe" /S %s' % (folder, option)),
                        ("NoModify", "REG_DWORD 0x1"), ("NoRepair", "REG_DWORD 0x1")):
        checks.same("the Uninstall key %s holds %s (in %s)" % (kind, name, key), value, prefix.reg_value(key, name))

    # The same version again, as a player who runs the installer twice: in place.
    first = prefix.snapshot()
    prefix.wine(dist("setup.exe"), "/S", option, *extra)
    checks.same("an install of the same version %s over the first leaves the prefix as the first did" % kind,
                first, prefix.snapshot())

    # As Windows runs it: the quoted program of the key's command line, with its options.
    quiet = prefix.reg_value(key, "QuietUninstallString").removeprefix("REG_SZ ")
    program, _, options = quiet.removeprefix('"').partition('"')
    print("uninstalling %s: %s" % (kind, quiet))
    checks.same("the uninstall %s ends with status 0" % kind, 0, prefix.wine(program, *options.split()))
    prefix.restart()
    checks.same("after the uninstall %s the prefix's files and registry are as before" % kind, before,
                prefix.snapshot())
    whole = hashlib.sha256(prefix.saved.read_bytes()).hexdigest() if prefix.saved.exists() else "no saved game"
    checks.same("the saved game in the documents is whole after the uninstall %s" % kind, prefix.saved_sum, whole)
    checks.done()
