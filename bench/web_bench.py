#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures of the game in the browser, in Debian's Chromium, headless, against a bare Qt
Widgets window built the same way (bench/barewindow.cpp):
  - the download: the program (.wasm) and its script, as built and gzipped;
  - the time from the page's load to the first frame painted after the program started,
    median of RUNS loads;
  - a winning release through a full row (576 steps of 1 ms) from its key to the won level's
    box, and from its first step's end to its last's, medians of RUNS, against their nominal
    576 and 575 ms, and against the same release of the Linux game under Xvfb, as
    bench/probe.cpp times it for bench/run.sh (from the release to its box, from its first
    step's paint to its last's), whose total time the browser's keeps within 2 %.
    web_bench.py PAGE BARE [RUNS [PROBE]]    the folders of the game's page and of the bare
                                             one; PROBE the Linux build's bench/rilvo_probe"""
import base64
import gzip
import os
import statistics
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
from browser import Browser, Server, poll  # noqa: E402

# Level 1, the tap and the tank in row 3, a straight on each of the row's eight squares.
FULL_ROW = [2, 0, 1, 0] + [-1] * 80
FULL_ROW[4 + 3 * 10 + 0] = 6
FULL_ROW[4 + 3 * 10 + 9] = 7
for column in range(1, 9):
    FULL_ROW[4 + 3 * 10 + column] = 0
TIMING = """
// The file as the game reads it, noting when it did: the game loads it before any key after.
// Only the first Open picks it; one more, from a Ctrl+O sent again, is cancelled.
window.benchPicks = 0;
window.showOpenFilePicker = async () => {
  if (window.benchPicks++) throw new DOMException('The user aborted a request.', 'AbortError');
  return [{getFile: async () => ({name: 'row.rilv', slice: () => ({
    arrayBuffer: async () => {
      window.benchRead = true;
      return Uint8Array.from(atob(window.benchFile), c => c.charCodeAt(0)).buffer;
    }})})}];
};
window.addEventListener('keydown', (e) => { if (e.key == 'F3') window.benchReleased = performance.now(); }, true);
// The game hands the browser its turn at each step of the water through a message channel:
// the first and the last of them bound the steps.
window.benchTurns = [];
const BrowserChannel = window.MessageChannel;
window.MessageChannel = function () {
  if (window.benchReleased) window.benchTurns.push(performance.now());
  return new BrowserChannel();
};
"""
BOXES = """
const screen = document.getElementById('screen');
const root = screen.shadowRoot || (screen.firstElementChild && screen.firstElementChild.shadowRoot);
return root ? root.querySelectorAll('.qt-window').length : 0;
"""


def load_time(url, downloads):
    browser = Browser(url, downloads)
    try:
        first = poll(lambda: browser.js("return window.rilvoFirstFrame"), "no first frame")
        return first  # performance.now() counts from the navigation's start
    finally:
        browser.close()


def release_time(url, downloads):
    import struct
    from selenium.webdriver import ActionChains
    from selenium.webdriver.common.keys import Keys
    browser = Browser(url, downloads, script=TIMING)
    try:
        poll(lambda: browser.js("return window.rilvoFirstFrame"), "no first frame")
        data = struct.pack("<%di" % len(FULL_ROW), *FULL_ROW)
        browser.js("window.benchFile = arguments[0]", base64.b64encode(data).decode())
        windows = browser.js(BOXES)
        # A key sent before the page has given the game the keys is lost: Ctrl+O goes again
        # until the game opens its picker.
        for _ in range(30):
            ActionChains(browser.driver).key_down(Keys.CONTROL).send_keys("o").key_up(Keys.CONTROL).perform()
            try:
                poll(lambda: browser.js("return window.benchPicks"), "", timeout=3)
                break
            except AssertionError:
                pass
        else:
            raise AssertionError("no open picker after Ctrl+O, 30 times")
        poll(lambda: browser.js("return window.benchRead"), "the game did not read the file after Ctrl+O")
        browser.js("""window.benchBox = null;
            const screen = document.getElementById('screen');
            const root = screen.shadowRoot || screen.firstElementChild.shadowRoot;
            new MutationObserver(() => { if (window.benchBox === null && root.querySelectorAll('.qt-window').length > arguments[0])
                window.benchBox = performance.now(); }).observe(root, {subtree: true, childList: true});""", windows)
        ActionChains(browser.driver).send_keys(Keys.F3).perform()
        box = poll(lambda: browser.js("return window.benchBox"), "no box after the release")
        turns = browser.js("return [window.benchTurns[0], window.benchTurns[window.benchTurns.length - 1]]")
        released = browser.js("return window.benchReleased")
        return box - released, turns[1] - turns[0], turns[0] - released, box - turns[1]
    finally:
        browser.close()


def desktop_release(probe, runs):
    """The Linux game's release through a full row, runs in one program under Xvfb: for each,
    in ms, from the release to its box, from its first step's paint to its last's, to the
    first step and from the last step to the box."""
    import subprocess
    from desktop import Session
    session = Session("bench")
    try:
        session.start_xvfb()
        out = subprocess.run([str(probe), "release", str(runs)], capture_output=True, text=True, check=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_DATA_HOME=str(session.scratch)),
                             timeout=60 + runs * 10).stdout
    finally:
        session.close()
    values = {}
    for line in out.splitlines():
        name, _, value = line.partition(" ")
        values.setdefault(name, []).append(float(value))
    assert all(n == 576 for n in values["step_paints"]), "the field was not painted once a step: %s" % out
    return list(zip(values["release_ms"], values["steps_ms"], values["first_step_ms"], values["box_after_ms"]))


def main(page, bare, runs=5, probe=None):
    page, bare = Path(page), Path(bare)
    downloads = Path(tempfile.mkdtemp(prefix="rilvo-bench."))
    print("%-34s %12s %12s" % ("", "game", "bare window"))
    for name in ("rilvo.wasm", "rilvo.js"):
        sizes = [(folder / name).read_bytes() for folder in (page, bare)]
        print("%-34s %9.2f MB %9.2f MB" % (name + " as built", *(len(s) / 1e6 for s in sizes)))
        print("%-34s %9.2f MB %9.2f MB" % (name + " gzipped (-9)", *(len(gzip.compress(s, 9)) / 1e6 for s in sizes)))
    servers = [Server(page), Server(bare)]
    try:
        loads = [[load_time(s.url + "rilvo.html", downloads) for _ in range(runs)] for s in servers]
        print("%-34s %9.0f ms %9.0f ms" % ("load to first frame (median of %d)" % runs, *(statistics.median(t) for t in loads)))
        releases = [release_time(servers[0].url + "rilvo.html", downloads) for _ in range(runs)]
        desktop = desktop_release(probe, runs) if probe else None
        for i, (label, nominal) in enumerate((("full-row release, key to its box", 576),
                                              ("its steps, first to last", 575))):
            times = [r[i] for r in releases]
            median = statistics.median(times)
            print("%-34s %9.1f ms (nominal %d ms: %+.1f %%; runs %s)" % (
                label, median, nominal, (median / nominal - 1) * 100, " ".join("%.1f" % t for t in times)))
            if desktop:
                linux = [r[i] for r in desktop]
                on_linux = statistics.median(linux)
                print("%-34s %9.1f ms (runs %s); the browser's %.3f of it (goal 0.98 to 1.02)" % (
                    "  the Linux game's, under Xvfb", on_linux, " ".join("%.1f" % t for t in linux),
                    median / on_linux))
        # Where the total's time goes besides the steps.
        sides = [[statistics.median(r[i] for r in runs_of) for i in (2, 3)] for runs_of in (releases, desktop or [])]
        print("%-34s %9.1f and %.1f ms%s" % ("  to the first step, last to box", *sides[0],
              "; the Linux game's %.1f and %.1f ms" % tuple(sides[1]) if desktop else ""))
    finally:
        for s in servers:
            s.close()


if __name__ == "__main__":
    main(*sys.argv[1:3], *(int(a) for a in sys.argv[3:4]), *sys.argv[4:5])
