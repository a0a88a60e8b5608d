#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One build of the Windows game gives one installer, one zip and one archive of symbols: the
# game of BUILD is packed twice by windows-package.sh from two copies of the tree, the second
# in a longer folder with spaces, under another umask, user, time zone, locale, temporary
# folder and clock, from a copy of the game whose files have other times and modes. The
# three files must be the same, byte for byte; where they are not, diffoscope shows how.
# KEEP=1 keeps the builds.
#   reproducible_test.sh BUILD     BUILD as windows-package.sh takes it
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/lib.sh"
tree=$here
source "$tree/scripts/lib/tree.sh"
build=$(realpath "$1")
"$tree/scripts/deps.sh" faketime diffoscope-minimal
work=$(mktemp -d)
chmod 755 "$work"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
version=$(sed -n 's/^project(rilvo VERSION \([0-9.]*\).*/\1/p' "$tree/CMakeLists.txt")

other=()
users="$(id -un) both times: the user is NOT varied, since this is not root"
if [ "$(id -u)" = 0 ]; then
    other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    users="root, then the ordinary user 65534"
fi

# pack DIR UMASK USER-COMMAND... -- ENV...: the tree and the game copied into DIR, packed there.
pack() {
    local dir=$1 mask=$2 user=() environment=()
    shift 2
    while [ "$1" != -- ]; do user+=("$1"); shift; done
    shift
    environment=("$@")
    mkdir -p "$dir/tmp" "$dir/build/data/windows"
    copy_tree "$tree" "$dir/tree"
    # Plain copies: new times, and modes from this umask.
    (umask "$mask" && cp -r "$build/deploy" "$dir/build/deploy" &&
        cp "${RILVO_ICO:-$build/data/windows/rilvo.ico}" "$dir/build/data/windows/rilvo.ico")
    [ ${#user[@]} -eq 0 ] || chown -R 65534:65534 "$dir"
    "${user[@]}" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TMPDIR="$dir/tmp" \
        ${RILVO_QT_WINDOWS:+RILVO_QT_WINDOWS="$RILVO_QT_WINDOWS"} \
        ${RILVO_QT_SOURCE_VERSION:+RILVO_QT_SOURCE_VERSION="$RILVO_QT_SOURCE_VERSION"} "${environment[@]}" \
        bash -c 'umask "$1" && clock=(${FAKE_CLOCK:+faketime -f "$FAKE_CLOCK"}) &&
            echo "packer: $(id -u) $(umask) $("${clock[@]}" date +%s)" &&
            "${clock[@]}" "$2/tree/scripts/windows-package.sh" "$2/build"' \
        sh "$mask" "$dir" >"$dir.log" 2>&1 || { tail -n 40 "$dir.log"; fail "packing in $dir"; }
    read -r _ packer_uid packer_umask packer_clock < <(grep -m 1 "^packer: " "$dir.log")
}

pack "$work/a" 022 -- HOME="$work/a" TZ=UTC0 LANG=C.UTF-8 LC_ALL=C.UTF-8
first=("$packer_uid" "$packer_umask" "$packer_clock")
long="$work/b/a packing folder whose name is much longer than the first one's/deeper"
# faketime shifts the times that stat reports too, which no later clock does: the files'
# own times are left as they are.
pack "$long" 002 "${other[@]}" -- HOME="$long" TZ=XYZ-14 LANG=ru_RU.UTF-8 LANGUAGE=ru:en \
    FAKE_CLOCK=+398d NO_FAKE_STAT=1
[ ${#other[@]} -eq 0 ] || [ "$packer_uid" != "${first[0]}" ] || fail "the second packing ran as the same user"
[ "${first[1]} $packer_umask" = "0022 0002" ] || fail "the packings ran under umasks ${first[1]} and $packer_umask"
[ "$packer_clock" -gt $((first[2] + 397 * 86400)) ] || fail "the second packing's clock was not ahead"
echo "varied: umask 022, then 002; user $users; folder $work/a, then $long;" \
    "TZ UTC0, then XYZ-14; locale C.UTF-8, then ru_RU.UTF-8; clock now, then 398 days ahead"

different=0
for file in "rilvo-$version-setup.exe" "rilvo-$version-windows-x64.zip" "rilvo-$version-windows-x64-dbgsym.zip"; do
    a="$work/a/build/dist/$file"
    b="$long/build/dist/$file"
    [ -s "$a" ] && [ -s "$b" ] || fail "$file was not made twice"
    same_bytes "$a" "$b" "$work/$file.diff" || different=1
done
[ "$different" = 0 ] || fail "one build of the game gives two packages"

# Two packings within one second would hide a time taken from the clock: every binary's own
# time stamp is SOURCE_DATE_EPOCH, that of debian/changelog's newest entry.
epoch=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp)
mkdir "$work/unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$work/a/build/dist/rilvo-$version-windows-x64.zip" "$work/unpacked"
# The COFF header's TimeDateStamp: 8 bytes past the "PE" signature that 0x3C points to.
stamps=$(python3 - "$work/unpacked" <<'PYTHON'
import pathlib, struct, sys
for path in sorted(pathlib.Path(sys.argv[1]).rglob("*")):
    if path.suffix in (".exe", ".dll"):
        data = path.read_bytes()
        header, = struct.unpack_from("<I", data, 0x3C)
        print(path.relative_to(sys.argv[1]), struct.unpack_from("<I", data, header + 8)[0])
PYTHON
)
wrong=$(awk -v epoch="$epoch" '$2 != epoch' <<<"$stamps")
[ -z "$wrong" ] || fail "binaries whose time stamp is not $epoch:
$wrong"
echo "every binary's time stamp is $epoch: $(wc -l <<<"$stamps") binaries"
echo "1 passed, 0 failed"
