# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Source this, after lib.sh: check_icons ROOT fails unless ROOT/share/icons/hicolor holds the
# icon at every size that expected-files.txt lists, each a PNG of its size.
check_icons() {
    local size sizes
    sizes=$(sed -n 's|^share/icons/hicolor/\([0-9]*\)x\1/apps/org\.rilvo\.rilvo\.png$|\1|p' \
        "$here/tests/packaging/expected-files.txt")
    [ -n "$sizes" ] || fail "expected-files.txt lists no icon"
    for size in $sizes; do
        file "$1/share/icons/hicolor/${size}x${size}/apps/org.rilvo.rilvo.png" |
            grep -q "PNG image data, $size x $size" || fail "icon of $size pixels"
    done
}
