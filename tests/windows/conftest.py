# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tests of the Windows installer and zip, on the end-to-end tests' helpers (tests/e2e/).
RILVO_WINDOWS_BUILD names the Windows build whose dist/ windows-package.sh filled
(scripts/windows-package.sh --test runs them so); its host/ build tells the game's geometry.

    RILVO_WINDOWS_BUILD=build-windows python3 -B -m pytest -p no:cacheprovider -v tests/windows"""
import os
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no compiled copies in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

TREE = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("RILVO_WINDOWS_BUILD") or TREE / "build-windows").resolve()
VERSION = re.search(r"^project\(rilvo VERSION ([0-9.]+)", (TREE / "CMakeLists.txt").read_text(), re.M).group(1)
os.environ.setdefault("RILVO_E2E_LAYOUT_PROBE", str(BUILD / "host" / "tests" / "e2e" / "rilvo_layout"))


def dist(kind):
    """A file of BUILD/dist: "setup.exe", "windows-x64.zip" or "windows-x64-dbgsym.zip"."""
    return BUILD / "dist" / ("rilvo-%s-%s" % (VERSION, kind))
