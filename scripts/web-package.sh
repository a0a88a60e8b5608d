#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game for the browser as a zip of static files, rilvo-VERSION-web.zip: the page, its
# scripts, the program, the icon and the licence, in one folder that any web server serves
# (with .wasm as application/wasm). Every time in it is SOURCE_DATE_EPOCH, from
# debian/changelog unless set, so that the same tree packs the same bytes.
#   web-package.sh [--test] [BUILD [OUT]]   BUILD is build-web/ unless told, OUT BUILD/dist;
#                        --test then builds the page once more elsewhere, packs it and compares
#                        (tests/web/, pytest)
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
if [ "${1:-}" = --test ]; then
    shift
    "$0" "$@"
    # unzip lets diffoscope compare the zips' files, where they differ.
    "$here/scripts/deps.sh" python3 python3-pytest faketime diffoscope-minimal unzip locales
    RILVO_WEB_BUILD=$(realpath "${1:-$here/build-web}") exec /usr/bin/python3 -B -m pytest -p no:cacheprovider \
        -v -s --rootdir="$here/tests/web" "$here/tests/web"
fi
build=$(realpath "${1:-$here/build-web}")
out=${2:-$build/dist}
"$here/scripts/deps.sh" python3 dpkg-dev
page=$build/page
files=(rilvo.html qtloader.js rilvo.js rilvo.wasm favicon.png)
for file in "${files[@]}"; do
    if [ ! -f "$page/$file" ]; then
        echo "No $page/$file: build the game for the browser first (./scripts/web-test.sh)" >&2
        exit 1
    fi
done
release_epoch
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
name=rilvo-${version%%-*}-web
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/$name
mkdir -p "$stage" "$out"
for file in "${files[@]}"; do
    cp "$page/$file" "$stage/"
done
cp "$here/LICENSES/GPL-3.0-or-later.txt" "$stage/COPYING.txt"
zip=$out/$name.zip
rm -f "$zip"
python3 "$here/windows/zipdir.py" "$zip" "$stage"
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes, sha256 $(sha256sum <"$zip" | cut -c1-16)"
