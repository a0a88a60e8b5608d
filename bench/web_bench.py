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
    576 and 575 ms, as bench/run.sh has the release on the desktop.
    web_bench.py PAGE BARE [RUNS]    the folders of the game's page and of the bare one"""
import base64
import gzip
import statistics
import sys
import tempfile
import time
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
window.showOpenFilePicker = async () => [{getFile: async () =>
  new File([Uint8Array.from(atob(window.benchFile), c => c.charCodeAt(0))], 'row.rilv')}];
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
        ActionChains(browser.driver).key_down(Keys.CONTROL).send_keys("o").key_up(Keys.CONTROL).perform()
        time.sleep(1.5)  # the loaded game shows
        browser.js("""window.benchBox = null;
            const screen = document.getElementById('screen');
            const root = screen.shadowRoot || screen.firstElementChild.shadowRoot;
            new MutationObserver(() => { if (window.benchBox === null && root.querySelectorAll('.qt-window').length > arguments[0])
                window.benchBox = performance.now(); }).observe(root, {subtree: true, childList: true});""", windows)
        ActionChains(browser.driver).send_keys(Keys.F3).perform()
        box = poll(lambda: browser.js("return window.benchBox"), "no box after the release")
        turns = browser.js("return [window.benchTurns[0], window.benchTurns[window.benchTurns.length - 1]]")
        return box - browser.js("return window.benchReleased"), turns[1] - turns[0]
    finally:
        browser.close()


def main(page, bare, runs=5):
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
        for label, nominal, times in (("full-row release, key to its box", 576, [r[0] for r in releases]),
                                      ("its steps, first to last", 575, [r[1] for r in releases])):
            median = statistics.median(times)
            print("%-34s %9.1f ms (nominal %d ms: %+.1f %%; runs %s)" % (
                label, median, nominal, (median / nominal - 1) * 100, " ".join("%.1f" % t for t in times)))
    finally:
        for s in servers:
            s.close()


if __name__ == "__main__":
    main(*sys.argv[1:3], *(int(a) for a in sys.argv[3:4]))
