# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop session of a test's own, and the X tools that look at it and drive it.

Session holds a scratch folder and every process a test starts (Xvfb, openbox, weston,
the buses, the game); close() ends them all, whichever way the test went. The environment
that a session sets (DISPLAY, WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS, ...) goes into
os.environ, so that every tool run here reaches the session's servers, and is put back by
close().

Every wait is poll(): the check again and again until it holds, for at most RILVO_E2E_WAIT
seconds (90 by default), never a fixed sleep. A loaded machine is slow, not wrong; a state
that never comes still fails.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from PIL import ImageGrab

WAIT = float(os.environ.setdefault("RILVO_E2E_WAIT", "90"))


def poll(check, what, limit=None):
    """check()'s first true value; fails with what (or what()) once the limit (WAIT) has
    passed. An exception in check counts as not yet, as the state may be changing under the
    reader; the last one is told with the failure."""
    deadline = time.monotonic() + (WAIT if limit is None else limit)
    error = None
    while True:
        try:
            value = check()
        except Exception as e:  # noqa: BLE001 (the accessibility bus raises its own kinds)
            value, error = None, e
        if value:
            return value
        if time.monotonic() > deadline:
            message = what() if callable(what) else what
            raise AssertionError(message + (" (last error: %r)" % error if error else ""))
        time.sleep(0.02)


def holds(check, limit):
    """Whether check() holds within limit seconds: for a wait whose length is itself what is
    wanted, where not holding is no fault."""
    try:
        poll(check, "", limit)
        return True
    except AssertionError:
        return False


def run(*args, check=True, **kwargs):
    """Runs a tool and returns its standard output as text."""
    return subprocess.run([str(a) for a in args], check=check, capture_output=True, text=True, **kwargs).stdout


def xdotool(*args):
    return run("xdotool", *args)


class Shot:
    """One screenshot of a rectangle of the screen, read in screen coordinates."""

    def __init__(self, image, x, y):
        self.image, self.x, self.y = image, x, y
        self.pixels = image.load()

    def at(self, x, y):
        """The colour at a point, as "rrggbb"."""
        r, g, b = self.pixels[x - self.x, y - self.y][:3]
        return "%02x%02x%02x" % (r, g, b)

    def crop(self, x, y, w, h):
        """The bytes of a rectangle, to compare two of them."""
        return self.image.crop((x - self.x, y - self.y, x - self.x + w, y - self.y + h)).tobytes()

    def colours(self, x, y, w, h):
        """The set of colours in a rectangle, as "rrggbb"."""
        # No more colours than pixels: a larger limit costs a table of that size.
        found = self.image.crop((x - self.x, y - self.y, x - self.x + w, y - self.y + h)).getcolors(max(1, w * h))
        return {"%02x%02x%02x" % c[:3] for _, c in found}


class Session:
    """A scratch folder, the processes of a test and the environment they share."""

    def __init__(self, name="e2e"):
        self.scratch = Path(tempfile.mkdtemp(prefix="rilvo-%s." % name))
        self.processes = []  # (name, Popen), ended in reverse order
        self.saved_env = {}
        self.last_shot = None
        self.screen = None  # (width, height) of the X screen

    # --- processes and environment

    def setenv(self, name, value):
        if name not in self.saved_env:
            self.saved_env[name] = os.environ.get(name)
        if value is None:
            os.environ.pop(name, None)
        else:
            os.environ[name] = value

    def start(self, name, args, **kwargs):
        """Starts a process whose output goes to NAME.log in the scratch folder."""
        log = open(self.scratch / ("%s.log" % name), "wb")
        kwargs.setdefault("stdout", log)
        kwargs.setdefault("stderr", subprocess.STDOUT if kwargs["stdout"] is log else log)
        try:
            process = subprocess.Popen([str(a) for a in args], stdin=subprocess.DEVNULL, **kwargs)
        finally:
            log.close()
        self.processes.append((name, process))
        return process

    def log(self, name):
        path = self.scratch / ("%s.log" % name)
        return path.read_text(errors="replace") if path.exists() else ""

    def close(self):
        for _, process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for _, process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes.clear()
        for name, value in self.saved_env.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        self.saved_env.clear()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def keep(self, folder):
        """Copies the last screenshot and the logs into folder, for a failure; returns what it
        wrote."""
        folder = Path(folder)
        folder.mkdir(parents=True, exist_ok=True)
        kept = []
        if self.last_shot is not None:
            self.last_shot.image.save(folder / "shot.png")
            kept.append(folder / "shot.png")
        for log in sorted(self.scratch.glob("*.log")):
            shutil.copy(log, folder / log.name)
            kept.append(folder / log.name)
        return kept

    # --- servers

    def start_xvfb(self, width=1280, height=1024):
        """Xvfb on a free display; sets DISPLAY. Without -noreset the server resets whenever its
        last client leaves, as a tool that has only looked at the root does, and refuses a
        client that connects meanwhile."""
        read, write = os.pipe()
        try:
            self.start("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
                                "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        finally:
            os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        assert number, "Xvfb did not start: %s" % self.log("xvfb")
        self.setenv("DISPLAY", ":" + number)
        self.screen = (width, height)

    def start_openbox(self):
        """openbox, as a player's desktop has a window manager; returns once it manages."""
        self.start("openbox", ["openbox", "--sm-disable"])
        poll(lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False),
             lambda: "openbox did not start: %s" % self.log("openbox"))
        # Named, openbox may still be starting, and what comes meanwhile (a game's request to
        # map its window) then stays unread until the next event, which may never come: it
        # manages once it answers from its event loop.
        frame_answered("openbox")

    def start_a11y_bus(self):
        """A session bus of the test's own with the accessibility bus on it, as a desktop has
        them; sets DBUS_SESSION_BUS_ADDRESS."""
        bus = self.start("dbus", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        assert address, "no session bus (status %s): %s" % (bus.poll(), self.log("dbus"))
        self.setenv("DBUS_SESSION_BUS_ADDRESS", address)
        self.start("a11y-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

    def start_weston(self, width=1024, height=768, scale=1):
        """weston in a window of the X server, so that the game runs as a native Wayland client
        whose frames Qt draws itself; sets WAYLAND_DISPLAY. The size is in logical pixels, the
        scale a whole one."""
        runtime = self.scratch / "xdg"
        runtime.mkdir(mode=0o700)
        self.setenv("XDG_RUNTIME_DIR", str(runtime))
        self.setenv("WAYLAND_DISPLAY", "wayland-rilvo")
        # Without its fading, weston hands the keys back at once when a box closes, not a
        # second later; keys sent meanwhile would be lost.
        config = self.scratch / "weston.ini"
        config.write_text("[shell]\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n"
                          "animation=none\n")
        self.start("weston", ["weston", "--backend=x11-backend.so", "--use-pixman", "--width=%d" % width,
                              "--height=%d" % height, "--scale=%d" % scale, "--socket=wayland-rilvo",
                              "--idle-time=0", "--config=%s" % config])
        # Under the sanitizers: Mesa's driver, which EGL loads and unloads again as a Wayland
        # client starts, keeps some memory, and only the slow unwinder's whole stack can name
        # the library that asked for it.
        if os.environ.get("ASAN_OPTIONS"):
            self.setenv("ASAN_OPTIONS", os.environ["ASAN_OPTIONS"] + ":fast_unwind_on_malloc=0")
        poll(lambda: (runtime / "wayland-rilvo").is_socket(),
             lambda: "weston did not start: %s" % self.log("weston")[-2000:])
        window = poll(lambda: xdotool("search", "--class", "Weston Compositor").split()[0],
                      "no window of weston's")
        # The keys go to weston's window wherever the pointer stands. The pointer then leaves
        # it for the screen's last pixel, so that weston sees it enter with the test's first
        # move: a window mapped under the pointer may miss that entry, and weston then gives
        # its clients no pointer at all.
        xdotool("windowfocus", window)
        xdotool("mousemove", self.screen[0] - 1, self.screen[1] - 1)

    # --- the screen

    def shot(self, x=0, y=0, w=None, h=None):
        """A screenshot of the screen, or of a rectangle of it."""
        w = self.screen[0] - x if w is None else w
        h = self.screen[1] - y if h is None else h
        image = ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=os.environ["DISPLAY"]).convert("RGB")
        self.last_shot = Shot(image, x, y)
        return self.last_shot


# --- X windows


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("message", _ClientMessage), ("size", ctypes.c_long * 24)]


def frame_answered(manager):
    """Waits until the window manager answers a window of this process's own that asks for
    its frame (_NET_REQUEST_FRAME_EXTENTS), as the game asks before it shows its window; the
    request goes again at every try, since each one wakes a manager that left it unread."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(os.environ["DISPLAY"].encode())
    assert display, "cannot open the display %s" % os.environ["DISPLAY"]
    try:
        root = x11.XDefaultRootWindow(display)
        window = x11.XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0)
        event = _Event()
        event.message.type = 33  # ClientMessage
        event.message.window = window
        event.message.message_type = x11.XInternAtom(display, b"_NET_REQUEST_FRAME_EXTENTS", 0)
        event.message.format = 32
        substructure = (1 << 19) | (1 << 20)  # SubstructureNotifyMask | SubstructureRedirectMask

        def answered():
            x11.XSendEvent(display, root, 0, substructure, ctypes.byref(event))
            x11.XFlush(display)
            return "=" in run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False)
        poll(answered, "%s does not answer a request for a frame" % manager)
    finally:
        x11.XCloseDisplay(display)


def windows(wm_class):
    """The visible windows of the class; xdotool cannot match a Cyrillic title in the C locale."""
    return [int(w) for w in run("xdotool", "search", "--onlyvisible", "--class", wm_class, check=False).split()]


def focused():
    return int(xdotool("getwindowfocus").strip())


def xwininfo(*args):
    """xwininfo's "Name: value" lines as a dict."""
    info = {}
    for line in run("xwininfo", *args).splitlines():
        name, colon, value = line.strip().partition(":")
        if colon:
            info[name] = value.strip()
    return info


def top_window(window):
    """The window of the root that holds the given one: the window manager's frame, or the
    window itself where there is none."""
    root = int(xwininfo("-root")["xwininfo"].split()[2], 16)
    for _ in range(5):
        parent = int(xwininfo("-tree", "-id", window)["Parent window id"].split()[0], 16)
        if parent == root:
            break
        window = parent
    return window


def outer_geometry(window):
    """(x, y, width, height) of a window on the screen, borders included."""
    info = xwininfo("-id", window)
    return tuple(int(info[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def client_corner(window):
    """The window's own corner on the root, as the X server has it."""
    info = xwininfo("-id", window)
    return int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"])


def xprop(window, name):
    return run("xprop", "-id", window, name, check=False)
