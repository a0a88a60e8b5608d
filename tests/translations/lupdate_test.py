# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text of the sources has its translation in each .ts file: lupdate reads the tree into a
copy of the file, which then holds no text without a finished translation and none that the
sources no longer have.
    lupdate_test.py LUPDATE SOURCE_DIR TS_FILE [LUPDATE_OPTION...]"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FOLDERS = ("game", "savegame", "ui")


def problems(ts):
    found = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("obsolete", "vanished"):
                found.append("%s: «%s» is no longer in the sources" % (name, source))
            elif kind == "unfinished" or not (translation.text or "").strip():
                found.append("%s: «%s» has no finished translation" % (name, source))
    return found


def main():
    lupdate, source_dir, ts = sys.argv[1:4]
    options = sys.argv[4:]
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, os.path.basename(ts))
        shutil.copyfile(ts, copy)
        run = subprocess.run([lupdate, *options, *FOLDERS, "-ts", copy], cwd=source_dir,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            print(run.stdout)
            sys.exit("lupdate failed")
        found = problems(copy)
    if found:
        print(run.stdout)
        print("%s does not match the sources (run the update_translations target, then translate):" % ts)
        for line in found:
            print("  " + line)
        sys.exit(1)
    print("%s: every text of %s is translated" % (os.path.basename(ts), ", ".join(FOLDERS)))


if __name__ == "__main__":
    main()
