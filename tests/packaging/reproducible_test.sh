#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One source gives one package: the source package that package_test.sh built, with its
# tests, into OUT is built again with dpkg-buildpackage and without them, under another
# umask, user, build path (of another length), home, time zone, locale, clock and number of
# jobs. The .debs must be the same, byte for byte: neither the tests nor any of those may
# change the package. Where they differ, diffoscope shows how. SOURCE_DATE_EPOCH is left to
# dpkg, which takes it from debian/changelog. KEEP=1 keeps the build.
#   reproducible_test.sh SOURCE_DIR OUT
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/lib.sh"
source_dir=$(realpath "$1")
out=$(realpath -m "${2:?usage: $0 SOURCE_DIR OUT}")
[ -s "$out/builder" ] || fail "no first build in $out: package_test builds it"
read -r -a first <"$out/builder"
work=$(mktemp -d)
chmod 755 "$work"
jobs=$((first[3] == 2 ? 3 : 2))

# The second build runs as another user: an ordinary one where this is root, root where
# sudo lets this user be root without a password.
as_root=()
if [ "$(id -u)" = 0 ]; then
    other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    users="root, then the ordinary user 65534"
elif sudo -n true 2>/dev/null; then
    other=(sudo -n)
    as_root=(sudo -n)
    users="$(id -un), then root"
else
    other=()
    users="$(id -un) both times: the user is NOT varied, since this is not root and sudo is missing or asks for a password"
fi
trap '[ -n "${KEEP:-}" ] || "${as_root[@]}" rm -rf "$work"' EXIT

mkdir -p "$work/source"
cp "$out"/source/* "$work/source/"
dsc=$(echo "$work"/source/*.dsc)
chmod -R a+rX "$work/source"

# A locale other than C for the second build, made here since a build machine may have
# none: Russian, in a folder of its own.
locale=(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru:en)
locales="C.UTF-8, then ru_RU.UTF-8"
mkdir -p "$work/locale"
if localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >"$work/localedef.log" 2>&1; then
    locale+=(LOCPATH="$work/locale")
else
    locales="C.UTF-8, then ru_RU.UTF-8 by name only (localedef could not make it: $(tail -n 1 "$work/localedef.log"))"
fi
chmod -R a+rX "$work/locale" 2>/dev/null || true

# build DIR UMASK USER-COMMAND... -- ENV...: unpacks the source package in DIR and builds it
# there, under the umask given and as the user that the command before "--" makes.
build() {
    local dir=$1 mask=$2 user=() environment=()
    shift 2
    while [ "$1" != -- ]; do user+=("$1"); shift; done
    shift
    environment=("$@")
    mkdir -p "$(dirname "$dir")"
    "${user[@]}" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${environment[@]}" \
        bash -c 'umask "$1" && clock=(${FAKE_CLOCK:+faketime -f "$FAKE_CLOCK"}) &&
            echo "builder: $(id -u) $(umask) $("${clock[@]}" date +%s) $(locale charmap)" &&
            dpkg-source -x "$2" "$3" && cd "$3" && "${clock[@]}" dpkg-buildpackage -us -uc -b' \
            sh "$mask" "$dsc" "$dir" >"$dir.log" 2>&1 || { tail -n 60 "$dir.log"; fail "the build in $dir"; }
    # What the build ran under, as it saw it: user, umask, clock and character set.
    read -r _ builder_uid builder_umask builder_clock builder_charmap < <(grep -m 1 "^builder: " "$dir.log")
}

started=$SECONDS
long="$work/b/a-build-folder-whose-name-is-much-longer-than-the-first-one-and-has-spaces in-it/deeper"
mkdir -p "$work/home-b" "$long"
[ "${other[0]:-}" != setpriv ] || chown 65534:65534 "$work/home-b" "$long"
# UTC+14, and 398 days ahead, so that another day, month and year show everywhere.
build "$long/rilvo" 002 "${other[@]}" -- HOME="$work/home-b" TZ=XYZ-14 "${locale[@]}" FAKE_CLOCK=+398d \
    DEB_BUILD_OPTIONS="nocheck parallel=$jobs"
echo "second build, without the tests: $((SECONDS - started)) s"
[ ${#other[@]} -eq 0 ] || [ "$builder_uid" != "${first[0]}" ] || fail "the second build ran as the same user, $builder_uid"
[ "${first[1]} $builder_umask" = "0022 0002" ] || fail "the builds ran under umasks ${first[1]} and $builder_umask"
[ "$builder_clock" -gt $((first[2] + 397 * 86400)) ] || fail "the second build's clock was not ahead"
[ -z "${locale[3]:-}" ] || [ "$builder_charmap" = UTF-8 ] || fail "the second build's locale had $builder_charmap"
compiled="compiled through ccache, then by the compiler alone;"
[ "${first[4]:-}" = ccache ] || compiled="compiled by the compiler alone both times;"
echo "varied: tests, then none; $compiled umask 022, then 002; user $users; path $out/a/rilvo, then $long/rilvo;" \
    "TZ UTC0, then XYZ-14; locale $locales; clock then, then 398 days ahead; jobs ${first[3]}, then $jobs"

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
different=0
for deb in "rilvo_${version}_$arch.deb" "rilvo-dbgsym_${version}_$arch.deb"; do
    [ -s "$out/a/$deb" ] && [ -s "$long/$deb" ] || fail "$deb was not built twice"
    same_bytes "$out/a/$deb" "$long/$deb" "$work/$deb.diff" || different=1
done
[ "$different" = 0 ] || fail "two builds of one source give two packages"
echo "1 passed, 0 failed"
