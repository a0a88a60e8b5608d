# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's page (RILVO_WEB_PAGE names the folder) served from a local web server and shown
in Debian's Chromium, headless, driven through chromium-driver by Selenium. Chromium runs
without its sandbox only as root, where the sandbox cannot start, and with everything that
would reach the network off."""
import functools
import http.server
import io
import os
import threading
import time
from pathlib import Path

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PAGE = os.environ.get("RILVO_WEB_PAGE")
WAIT = float(os.environ.get("RILVO_E2E_WAIT", "90"))
FLAGS = ["--headless=new", "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic", "--disable-gpu", "--disable-extensions",
         "--disable-default-apps", "--no-default-browser-check", "--hide-scrollbars",
         "--force-device-scale-factor=1"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """A static web server of the folder on a free local port, as any web server serves it."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def poll(check, what, timeout=WAIT, every=0.05):
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("waited %.0f s: %s" % (timeout, what))
        time.sleep(every)


class Browser:
    """Chromium with the page open. downloads: the folder that saved files go to."""

    def __init__(self, url, downloads, width=1280, height=1024, script=None):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in FLAGS + ["--window-size=%d,%d" % (width, height)]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        # In Russian, as the other end-to-end tests play the game, whatever the machine's language.
        options.add_argument("--lang=ru")
        options.add_experimental_option("prefs", {"download.default_directory": str(downloads),
                                                  "download.prompt_for_download": False,
                                                  "intl.accept_languages": "ru"})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.downloads = downloads
        self.driver = webdriver.Chrome(options=options, service=Service("/usr/bin/chromedriver"))
        # A page that never loads, or a script that never answers, fails the test, never hangs it.
        self.driver.set_page_load_timeout(WAIT)
        self.driver.set_script_timeout(WAIT)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
        if script:
            # Runs in the page before its own scripts: a test's stand-in for a browser's part.
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        self.driver.get(url)
        self.console = []

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def shot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def logs(self):
        self.console += ["%s %s" % (e["level"], e["message"]) for e in self.driver.get_log("browser")]
        return self.console

    def close(self):
        try:
            self.logs()
        finally:
            self.driver.quit()
