#!/bin/sh
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's access-denied case, run under wine on Linux: a folder that the test may
# not write, holding a saved game that it may read and a file that it may not, then the
# command without the rights that let root past permissions (setpriv takes them out of the
# bounding set, so the programs that wine starts have none). Wine's server opens the files,
# so the command gets a prefix and a server of its own, started without those rights too:
#   lockedfolder.sh DIR SAVED-GAME COMMAND...
set -eu
dir=$1
game=$2
shift 2
export WINEPREFIX="$dir.wine"
trap 'wineserver -k 2>/dev/null || true' EXIT
rm -rf "$dir"
mkdir -p "$dir"
cp "$game" "$dir/game.rilv"
echo secret >"$dir/secret.rilv"
chmod 644 "$dir/game.rilv"
chmod 600 "$dir/secret.rilv"
if [ "$(id -u)" = 0 ]; then
    # Another user's folder; root without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH is
    # "others" there.
    chown -R 65534:65534 "$dir"
    chmod 755 "$dir"
    setpriv --bounding-set=-dac_override,-dac_read_search,-fowner -- "$@"
    exit
fi
# The user's own: it may read what it owns, but the folder takes no new file.
chmod 555 "$dir"
chmod 000 "$dir/secret.rilv"
"$@"
