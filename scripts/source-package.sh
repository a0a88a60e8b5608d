#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian source package of the tree in a folder: the upstream tarball of every file
# but debian/ (rilvo_VERSION.orig.tar.xz), and debian/ beside it, as dpkg-source -b makes
# them (rilvo_VERSION-REVISION.dsc and .debian.tar.xz). It prints the .dsc.
#   scripts/source-package.sh OUTDIR
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
source "$here/scripts/lib/tree.sh"
out=$(mkdir -p "$1" && cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
upstream=${version%-*}
epoch=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Timestamp)
stage="$out/rilvo-$upstream"
rm -rf "$stage"
copy_tree "$here" "$stage"
# The same tarball from the same files, whoever packs them when and under whatever umask.
tar -C "$out" --exclude="rilvo-$upstream/debian" --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$epoch" --clamp-mtime --mode=u+rw,go-w,go+rX --format=gnu -cf - "rilvo-$upstream" |
    xz -6 >"$out/rilvo_$upstream.orig.tar.xz"
(cd "$out" && dpkg-source -b "rilvo-$upstream") >"$out/dpkg-source.log" 2>&1 ||
    { cat "$out/dpkg-source.log" >&2; exit 1; }
rm -rf "$stage"
echo "$out/rilvo_$version.dsc"
