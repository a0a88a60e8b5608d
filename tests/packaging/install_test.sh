#!/usr/bin/env bash
# cmake --install puts exactly the listed files under the prefix, and the desktop entry and
# the metainfo pass their validators: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
expected=$(LC_ALL=C sort "$here/expected-files.txt")
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

for size in 32 48 64 128 256; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/org.rilvo.Rilvo.png" |
        grep -q "PNG image data, $size x $size" || fail "icon of $size pixels"
done
desktop-file-validate "$prefix/share/applications/org.rilvo.Rilvo.desktop" || fail "desktop entry"
grep -qx "Exec=rilvo" "$prefix/share/applications/org.rilvo.Rilvo.desktop" || fail "Exec line"
appstreamcli validate --no-net "$prefix/share/metainfo/org.rilvo.Rilvo.metainfo.xml" || fail "metainfo"
echo "1 passed, 0 failed"
