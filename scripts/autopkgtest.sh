#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a fresh minimal root of a Debian release, as a build machine of
# that release would, checks it with that release's lintian, and runs its autopkgtest in
# another fresh root of the release, which installs it and plays it as an ordinary user:
#   ./scripts/autopkgtest.sh [RELEASE]     bookworm, trixie...; this machine's by default
# DEB_BUILD_OPTIONS goes through to the build (nocheck, parallel=N). Needs root, or sudo.
# The root is made once with debootstrap in $RILVO_ROOTS (by default ~/.cache/rilvo/roots,
# as pkg-RELEASE) and copied for every build and every test; the results go to
# pkg-RELEASE.out beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
if ! [[ "$release" =~ ^[a-z]+$ ]]; then
    echo "usage: $0 [RELEASE]   (a Debian code name: bookworm, trixie...)" >&2
    exit 2
fi
roots=${RILVO_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/roots}

if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Making a root and mounting in it needs root: run this as root, or install sudo." >&2
        exit 1
    fi
    # sudo clears the environment: the roots stay the caller's.
    exec sudo env RILVO_ROOTS="$roots" DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-}" "$0" "$release"
fi
# In mount and process namespaces of its own: whatever ends this script, the kernel takes
# down every mount and every process made in the roots.
if [ -z "${RILVO_PKG_NAMESPACE:-}" ]; then
    exec env RILVO_PKG_NAMESPACE=1 unshare --mount --propagation private --pid --fork --kill-child "$0" "$release"
fi
"$here/scripts/deps.sh" debootstrap autopkgtest dpkg-dev xz-utils

started=$SECONDS
step=$SECONDS
heading() { echo "== $*"; step=$SECONDS; }
took() { echo "-- $1: $((SECONDS - step)) s"; }

mounts_under() { awk -v d="$1/" 'index($5 "/", d) == 1 { print $5 }' /proc/self/mountinfo; }
unmount_under() {
    local point
    for point in $(mounts_under "$1" | sort -r); do umount "$point" || umount -l "$point" || true; done
}
# A root is removed only when nothing is mounted in it, or rm would go on into the mounts.
remove_root() {
    [ -e "$1" ] || return 0
    unmount_under "$1"
    if [ -n "$(mounts_under "$1")" ]; then
        echo "Still mounted under $1, so it stays:" >&2
        mounts_under "$1" >&2
        exit 1
    fi
    rm -rf --one-file-system "$1"
}

pristine="$roots/pkg-$release"
debs="$roots/pkg-debs-$release"
out="$roots/pkg-$release.out"
stamp="$pristine/.rilvo-root-made"
mkdir -p "$debs/partial"
if [ ! -e "$stamp" ]; then
    heading "Making a minimal Debian $release root in $pristine"
    remove_root "$pristine"
    debootstrap --variant=minbase --cache-dir="$debs" "$release" "$pristine" http://deb.debian.org/debian
    date -u +%FT%TZ >"$stamp"
    took "debootstrap"
fi

# fresh_root DIR: a copy of the pristine root with the kernel's file systems, a /dev of its
# own with the few devices a machine has, the host's name servers and the downloads kept.
fresh_root() {
    local dir=$1 node name major minor
    remove_root "$dir"
    cp -a "$pristine" "$dir"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    mount -t proc proc "$dir/proc"
    mount -t sysfs -o ro sysfs "$dir/sys"
    mount -t tmpfs -o mode=0755,nosuid dev "$dir/dev"
    for node in "null 1 3" "zero 1 5" "full 1 7" "random 1 8" "urandom 1 9" "tty 5 0"; do
        read -r name major minor <<<"$node"
        mknod -m 666 "$dir/dev/$name" c "$major" "$minor"
    done
    mkdir "$dir/dev/pts" "$dir/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$dir/dev/pts"
    ln -s pts/ptmx "$dir/dev/ptmx"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$dir/dev/shm"
    ln -s /proc/self/fd "$dir/dev/fd"
    mount -t tmpfs -o mode=0755,nosuid,nodev run "$dir/run"
    mount --bind "$debs" "$dir/var/cache/apt/archives"
}
inside() {
    local dir=$1
    shift
    chroot "$dir" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
trap 'unmount_under "$roots/pkg-$release.build"; unmount_under "$roots/pkg-$release.test"' EXIT

heading "Building in a fresh Debian $release root"
build="$roots/pkg-$release.build"
fresh_root "$build"
dsc=$("$here/scripts/source-package.sh" "$build/home/builder")
inside "$build" bash -euc '
    apt-get update -q
    # As on a build machine, build-essential is there without being named.
    apt-get install -y -q --no-install-recommends build-essential dpkg-dev lintian
    # What debian/control asks for, as a build machine installs it.
    apt-get build-dep -y -q --no-install-recommends "$1"
    useradd --home-dir /home/builder --shell /bin/bash builder
    chown -R builder: /home/builder' sh "/home/builder/$(basename "$dsc")"
took "Installing what the build needs"
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
step=$SECONDS
status=0
inside "$build" su builder -c "cd ~ && dpkg-source -x rilvo_$version.dsc rilvo >/dev/null &&
    cd rilvo && DEB_BUILD_OPTIONS='${DEB_BUILD_OPTIONS:-}' dpkg-buildpackage -us -uc -b" >"$build.log" 2>&1 || status=$?
grep -E "tests passed|tests failed|^ +[0-9]+ - " "$build.log" || true
if [ $status -ne 0 ]; then
    tail -n 80 "$build.log"
    echo "== Debian $release: dpkg-buildpackage failed with status $status (the log: $build.log)"
    exit $status
fi
took "dpkg-buildpackage -us -uc -b (Debian $(cat "$build/etc/debian_version"), DEB_BUILD_OPTIONS='${DEB_BUILD_OPTIONS:-}')"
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

heading "autopkgtest in a fresh Debian $release root"
test_root="$roots/pkg-$release.test"
fresh_root "$test_root"
status=0
autopkgtest --output-dir="$out/autopkgtest" "$out/rilvo_$version.dsc" "$out/rilvo_${version}_$arch.deb" \
    -- chroot "$test_root" || status=$?
took "autopkgtest"
unmount_under "$test_root"
echo "== Debian $release: autopkgtest exited with status $status after $((SECONDS - started)) s in all" \
    "(the package and the logs: $out)"
exit $status
