#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command in a desktop session of its own, as the end-to-end tests have one, and ends
the session after it, whichever way it ends; exits with the command's status:

  session.py [--screen WIDTHxHEIGHT] [--here] [--openbox] [--a11y] -- COMMAND [ARG...]

A new Xvfb (1280x1024 unless told) gives the command its DISPLAY, or --here keeps the one it
has; --openbox starts openbox on it, --a11y a session bus with the accessibility bus
(DBUS_SESSION_BUS_ADDRESS). RILVO_E2E_WAIT limits each wait for a server, as in the tests."""
import argparse
import signal
import subprocess
import sys

sys.dont_write_bytecode = True  # no compiled copies in the source tree
from desktop import Session  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--screen", default="1280x1024", help="the new X screen's size")
    parser.add_argument("--here", action="store_true", help="the DISPLAY already set, not a new Xvfb")
    parser.add_argument("--openbox", action="store_true")
    parser.add_argument("--a11y", action="store_true")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    session = Session("session")
    # A signal ends the command, and then the session, as its end does.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        if args.here:
            session.screen = tuple(int(v) for v in subprocess.run(
                ["xdotool", "getdisplaygeometry"], check=True, capture_output=True, text=True).stdout.split())
        else:
            session.start_xvfb(*(int(v) for v in args.screen.split("x")))
        if args.openbox:
            session.start_openbox()
        if args.a11y:
            session.start_a11y_bus()
        return subprocess.run(args.command, check=False).returncode
    except AssertionError as e:
        print("session.py: %s" % e, file=sys.stderr)
        return 1
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
