#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as Debian does, from the source package of the tree with
# dpkg-buildpackage and every test at build time (through ccache where the suite compiles
# through it), checks its files and dependencies and the .changes with lintian, installs it
# into a scratch root with dpkg and starts the installed game under Xvfb and plays it as an
# installed game is played. The source package, the .debs and what they were built under
# stay in OUT for test_reproducible.py, which builds them once more:
#   package_test.sh SOURCE_DIR OUT
set -euo pipefail
source_dir=$(realpath "$1")
out=$(realpath -m "${2:?usage: $0 SOURCE_DIR OUT}")
source "$(dirname "$0")/../../scripts/lib/lib.sh"
work=$(mktemp -d)
source "$here/tests/packaging/appstream.sh"
source "$here/tests/packaging/icons.sh"
trap 'rm -rf "$work" "$out/a/rilvo"' EXIT
# dpkg wants ldconfig and start-stop-daemon, which an ordinary user's PATH leaves out.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
jobs=${JOBS:-$(nproc)}
rm -rf "$out"
mkdir -p "$out/a"

# Unpacked from its source package, the tree has no git and no build folder, as on a build
# machine of Debian's.
dsc=$("$source_dir/scripts/source-package.sh" "$out/source")
dpkg-source -x "$dsc" "$out/a/rilvo" >"$work/dpkg-source.log" 2>&1 ||
    { cat "$work/dpkg-source.log"; fail "dpkg-source -x"; }
# Where the suite compiles through ccache (scripts/lib/lib.sh sets CCACHE_DIR), so does this
# build: a later run in the same folder compiles only what changed. Its paths stay absolute,
# as the compiler alone has them, since relative ones would change the debug information;
# the second build compiles everything itself, and must give the same bytes.
compiler=direct
launcher=()
if [ -n "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null 2>&1; then
    compiler=ccache
    launcher=(-u CCACHE_BASEDIR -u CCACHE_NOHASHDIR CMAKE_C_COMPILER_LAUNCHER=ccache
        CMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The umask, time zone and locale are set, so that the second build can be sure to differ.
started=$SECONDS
(umask 022 && cd "$out/a/rilvo" && export TZ=UTC0 LANG=C.UTF-8 LC_ALL=C.UTF-8 &&
    echo "$(id -u) $(umask) $(date +%s) $jobs $compiler" >"$out/builder" &&
    env "${launcher[@]}" DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) \
    >"$out/a/build.log" 2>&1 || { tail -n 150 "$out/a/build.log"; fail "dpkg-buildpackage"; }
grep -q "^100% tests passed" "$out/a/build.log" || { tail -n 100 "$out/a/build.log"; fail "no tests at build time"; }
echo "dpkg-buildpackage -us -uc -b: $(grep -o "^100% tests passed.*" "$out/a/build.log"), $((SECONDS - started)) s"
arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
changes="$out/a/rilvo_${version}_$arch.changes"
deb="$out/a/rilvo_${version}_$arch.deb"
# The debug symbols and the record of the build come from debhelper and dpkg.
for file in "$changes" "$deb" "$out/a/rilvo-dbgsym_${version}_$arch.deb" "$out/a/rilvo_${version}_$arch.buildinfo"; do
    [ -s "$file" ] || fail "no $(basename "$file")"
done
echo "package: $(basename "$deb")"

# What cmake --install puts under the prefix, and what Debian asks of a package beside it:
# its own changelog, and the reason for the one lintian tag that does not apply.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' | LC_ALL=C sort)
expected=$( (cat "$here/tests/packaging/expected-files.txt"
    echo share/doc/rilvo/changelog.Debian.gz
    echo share/lintian/overrides/rilvo) | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "files in the package:
$(diff <(echo "$expected") <(echo "$files"))"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Every library that the packaged game links, by the package that holds it on this system:
# the names differ between releases (libqt6core6 became libqt6core6t64 in Debian 13).
dpkg-deb -x "$deb" "$work/unpacked"
game="$work/unpacked/usr/games/rilvo"
needed=$(objdump -p "$game" | awk '$1 == "NEEDED" { print $2 }')
for lib in libc.so.6 libstdc++.so.6 libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
    grep -Fqx "$lib" <<<"$needed" || fail "the game does not link $lib"
done
for lib in $needed; do
    path=$(ldd "$game" | awk -v lib="$lib" '$1 == lib && $2 == "=>" { print $3 }')
    [ -n "$path" ] || fail "ldd finds no $lib"
    # dpkg knows a file by the path its package ships, with or without /usr before a merged /lib.
    path=$(realpath "$path")
    owner=$(dpkg-query -S "$path" 2>/dev/null || dpkg-query -S "${path#/usr}" 2>/dev/null) ||
        fail "no package holds $path ($lib)"
    pkg=${owner%%:*}
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fqx "$pkg" || fail "Depends lacks $pkg, for $lib"
done
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

# The description: a summary, then the extended text alone, in lines that fit 80 columns.
description=$(dpkg-deb -f "$deb" Description)
summary=$(head -n 1 <<<"$description")
extended=$(tail -n +2 <<<"$description")
[ -n "$extended" ] || fail "no extended description"
! grep -qiF "$summary" <<<"$extended" || fail "the summary stands again in the description"
awk 'length > 80 { exit 1 }' <<<"$extended" || fail "a description line is longer than 80 characters"
grep -q "Russian" <<<"$extended" || fail "the description does not say that the game speaks Russian"

# Debian's package checker on all that the build made: no error, warning, informational or
# pedantic tag at all. Where lintian's check of the metainfo (appstreamcli validate-tree) fails
# on the homepage that Rilvo cannot name, that one check is made here instead, with only that
# warning let be.
suppress=()
if [ "${appstream_major:-0}" -ge 1 ]; then
    suppress=(--suppress-tags appstream-metadata-validation-failed)
    remarks=$(appstream_remarks validate-tree "$work/unpacked") || fail "metainfo in the package: $remarks"
fi
tags=$(lintian --info --display-info --pedantic --display-experimental "${suppress[@]}" "$changes" 2>"$work/lintian.err") ||
    { cat "$work/lintian.err"; fail "lintian could not run"; }
[ -z "$tags" ] || fail "lintian:
$tags"
echo "lintian: no tags"

# A scratch root with an empty dpkg database; the libraries come from this system.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg -i"; }
dpkg --root="$root" -s rilvo | grep -q "Status: install ok installed" || fail "not installed"

doc="$root/usr/share/doc/rilvo"
head -n 1 "$doc/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" || fail "copyright format"
grep -q "^Files: \*" "$doc/copyright" || fail "copyright lacks its Files paragraph"
grep -q "^Files: debian/\*" "$doc/copyright" || fail "copyright lacks the packaging's Files paragraph"
grep -q "^Source: " "$doc/copyright" || fail "copyright lacks its Source"
zcat "$doc/changelog.Debian.gz" | head -n 1 | grep -q "^rilvo ($version) " || fail "Debian changelog"
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^Rilvo ${version%-*}, " || fail "changelog"
for page in man6/rilvo.6.gz ru/man6/rilvo.6.gz; do
    text=$(MANWIDTH=80 man -l "$root/usr/share/man/$page" 2>&1) || fail "man -l $page: $text"
    grep -q "rilvo" <<<"$text" || fail "$page renders no text"
    grep -q "Ctrl+W" <<<"$text" || fail "$page lacks the keys"
    grep -q "rilv" <<<"$text" || fail "$page lacks the saved-game file"
done
[ -x "$root/usr/games/rilvo" ] || fail "the game is not in /usr/games"
check_icons "$root/usr"
[ -s "$root/usr/share/icons/hicolor/scalable/apps/org.rilvo.rilvo.svg" ] || fail "scalable icon"

# Debian's own Python, which has pyatspi and pytest, whatever else the PATH holds.
RILVO_GAME="$root/usr/games/rilvo" /usr/bin/python3 -B -m pytest -p no:cacheprovider -q \
    --rootdir="$here/tests/e2e" "$here/tests/e2e/test_installed.py" >"$work/play.log" 2>&1 ||
    { cat "$work/play.log"; fail "the installed game does not play"; }
echo "the installed rilvo painted its field, laid a piece and ended with 0"
echo "1 passed, 0 failed"
