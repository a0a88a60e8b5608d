#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a fresh minimal root of a Debian release, as a build machine of
# that release would, checks it with that release's lintian, and runs its autopkgtest in
# another fresh root of the release, which installs it and plays it as an ordinary user:
#   ./scripts/autopkgtest.sh [RELEASE]     bookworm, trixie...; this machine's by default
# DEB_BUILD_OPTIONS goes through to the build (nocheck, parallel=N). Needs root, or sudo.
# The root is made once with debootstrap in $RILVO_ROOTS (by default ~/.cache/rilvo/roots,
# as RELEASE, as distro-test.sh makes it) and copied for every build and every test; the
# results go to pkg-RELEASE.out beside it.
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
release=${1:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
if ! [[ "$release" =~ ^[a-z]+$ ]]; then
    echo "usage: $0 [RELEASE]   (a Debian code name: bookworm, trixie...)" >&2
    exit 2
fi
source "$here/scripts/lib/roots.sh"
roots=$RILVO_ROOTS
own_namespaces RILVO_ROOTS DEB_BUILD_OPTIONS -- "$0" "$release"
"$here/scripts/deps.sh" debootstrap autopkgtest dpkg-dev xz-utils

started=$SECONDS

# The root is the one that distro-test.sh makes, set up as a machine of the release.
out="$roots/pkg-$release.out"
login /root
inside() {
    local dir=$1
    shift
    in_root "$dir" "${login[@]}" DEBIAN_FRONTEND=noninteractive "$@"
}
trap 'unmount_under "$roots/pkg-$release.build"; unmount_under "$roots/pkg-$release.test"' EXIT

build="$roots/pkg-$release.build"
fresh_root_of "$release" "$build"
dsc=$("$here/scripts/source-package.sh" "$build/home/builder")
inside "$build" bash -euc '
    apt-get update -q
    # As on a build machine, build-essential is there without being named.
    flock /var/cache/apt/archives apt-get install -y -q --no-install-recommends build-essential dpkg-dev lintian
    # What debian/control asks for, as a build machine installs it.
    flock /var/cache/apt/archives apt-get build-dep -y -q --no-install-recommends "$1"
    useradd --home-dir /home/builder --shell /bin/bash builder
    chown -R builder: /home/builder' sh "/home/builder/$(basename "$dsc")"
took "Installing what the build needs"
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
heading "dpkg-buildpackage in Debian $release"
status=0
inside "$build" su builder -c "cd ~ && dpkg-source -x rilvo_$version.dsc rilvo >/dev/null &&
    cd rilvo && DEB_BUILD_OPTIONS='${DEB_BUILD_OPTIONS:-}' dpkg-buildpackage -us -uc -b" >"$build.log" 2>&1 || status=$?
grep -E "tests passed|tests failed|^ +[0-9]+ - " "$build.log" || true
if [ $status -ne 0 ]; then
    tail -n 80 "$build.log"
    echo "== Debian $release: dpkg-buildpackage failed with status $status (the log: $build.log)"
    exit $status
fi
took "dpkg-buildpackage -us -uc -b ($(root_version "$build"), DEB_BUILD_OPTIONS='${DEB_BUILD_OPTIONS:-}')"
remove_root "$out"
mkdir -p "$out"
cp "$build/home/builder/"*.deb "$build/home/builder/"*.changes "$build/home/builder/"*.buildinfo "$out/"
cp "$dsc" "${dsc%.dsc}.debian.tar.xz" "$build/home/builder/rilvo_${version%-*}.orig.tar.xz" "$out/"
arch=$(dpkg --print-architecture)

heading "lintian of Debian $release on the .changes"
inside "$build" su builder -c "lintian --pedantic -I ~/rilvo_${version}_$arch.changes" | tee "$out/lintian.txt" || true
echo "($(grep -c '^[EW]:' "$out/lintian.txt" || true) errors and warnings, $(wc -l <"$out/lintian.txt") tags in all)"
echo "and on the source package:"
inside "$build" su builder -c "lintian --pedantic -I ~/rilvo_$version.dsc" | tee "$out/lintian-source.txt" || true
unmount_under "$build"

test_root="$roots/pkg-$release.test"
fresh_root_of "$release" "$test_root"
heading "autopkgtest in the fresh Debian $release root"
status=0
autopkgtest --output-dir="$out/autopkgtest" "$out/rilvo_$version.dsc" "$out/rilvo_${version}_$arch.deb" \
    -- chroot "$test_root" || status=$?
took "autopkgtest"
unmount_under "$test_root"
echo "== Debian $release: autopkgtest exited with status $status after $((SECONDS - started)) s in all" \
    "(the package and the logs: $out)"
exit $status
