#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install puts exactly the listed files under the prefix, and the desktop entry and
# the metainfo pass their validators: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/../../scripts/lib/lib.sh"
source "$here/tests/packaging/appstream.sh"
source "$here/tests/packaging/icons.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
expected=$(LC_ALL=C sort "$here/tests/packaging/expected-files.txt")
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

check_icons "$prefix"
file "$prefix/share/icons/hicolor/scalable/apps/org.rilvo.rilvo.svg" | grep -q "SVG Scalable Vector Graphics" ||
    fail "scalable icon"
grep -q 'viewBox="0 0 256 256"' "$prefix/share/icons/hicolor/scalable/apps/org.rilvo.rilvo.svg" ||
    fail "scalable icon's view box"
desktop-file-validate "$prefix/share/applications/org.rilvo.rilvo.desktop" || fail "desktop entry"
entry="$prefix/share/applications/org.rilvo.rilvo.desktop"
for line in Exec=rilvo StartupNotify=true Name=Rilvo "GenericName=Pipe Puzzle" "GenericName[ru]=Головоломка с трубами"; do
    grep -qxF "$line" "$entry" || fail "desktop entry lacks $line"
done
for key in Comment Comment'\[ru\]' Keywords Keywords'\[ru\]'; do
    grep -q "^$key=" "$entry" || fail "desktop entry lacks $key"
done
# Pedantic and offline: any remark fails (but the one that appstream.sh explains), and so
# does an address that points nowhere.
remarks=$(appstream_remarks validate "$prefix/share/metainfo/org.rilvo.rilvo.metainfo.xml") || fail "metainfo: $remarks"
! grep -q "example\." "$prefix/share/metainfo/org.rilvo.rilvo.metainfo.xml" || fail "placeholder address in the metainfo"
echo "1 passed, 0 failed"
