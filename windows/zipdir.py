#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs a folder into a zip that depends on nothing but the files' contents: the entries in
byte order of their names, every time SOURCE_DATE_EPOCH (in UTC), and the attributes of a
plain Windows file or folder, whatever the owner, umask or clock of the build.
    zipdir.py ARCHIVE FOLDER    the folder goes in as one top folder of its own name"""
import os
import sys
import time
import zipfile


def main(archive, folder):
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    # The format keeps local times from 1980 on, in two-second steps.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    top = os.path.basename(os.path.normpath(folder))
    names = []
    for parent, dirs, files in os.walk(folder):
        rel = os.path.relpath(parent, folder)
        prefix = top if rel == "." else top + "/" + rel.replace(os.sep, "/")
        names.append(prefix + "/")
        names.extend(prefix + "/" + name for name in files)
    names.sort(key=lambda name: name.encode())
    with zipfile.ZipFile(archive, "w") as out:
        for name in names:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 0
            path = os.path.join(folder, *name.split("/")[1:])
            if name.endswith("/"):
                info.external_attr = 0x10  # FILE_ATTRIBUTE_DIRECTORY
                out.writestr(info, b"")
                continue
            info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                out.writestr(info, f.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
