#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test suite, ./scripts/test.sh, in a fresh minimal Debian root of the release named,
# as on a new machine of that release (as root or with sudo), or another of the tree's commands:
#   ./scripts/distro-test.sh trixie
#   RILVO_DISTRO_USER=player ./scripts/distro-test.sh trixie   as an ordinary user with sudo
#   ./scripts/distro-test.sh trixie ./scripts/play.sh
# The root is made once with debootstrap and kept in $RILVO_ROOTS (by default
# ~/.cache/rilvo/roots); every run starts from a copy of it, so that all that the suite needs
# is installed anew. The downloaded packages are kept beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-}
if ! [[ "$release" =~ ^[a-z]+$ ]]; then
    echo "usage: $0 RELEASE [COMMAND...]   (a Debian code name: bookworm, trixie, sid...)" >&2
    exit 2
fi
user=${RILVO_DISTRO_USER:-}
if [ -n "$user" ] && ! [[ "$user" =~ ^[a-z][a-z0-9-]*$ ]]; then
    echo "RILVO_DISTRO_USER must be a plain user name" >&2
    exit 2
fi
roots=${RILVO_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/roots}

if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Making a root and mounting in it needs root: run this as root, or install sudo." >&2
        exit 1
    fi
    # sudo clears the environment: the cache stays the caller's, and CI goes through.
    pass=(RILVO_ROOTS="$roots" RILVO_DISTRO_USER="$user")
    [ -n "${CI+set}" ] && pass+=(CI="$CI")
    exec sudo env "${pass[@]}" "$0" "$@"
fi

# Everything below runs in mount and process namespaces of its own: whatever happens to this
# script, even a kill, the kernel takes down every mount and every process made in the root.
if [ -z "${RILVO_DISTRO_NAMESPACE:-}" ]; then
    exec env RILVO_DISTRO_NAMESPACE=1 unshare --mount --propagation private --pid --fork --kill-child \
        "$0" "$@"
fi

shift
[ $# -gt 0 ] || set -- ./scripts/test.sh
# The command, run from the tree's copy in the root.
cmdline=$(printf '%q ' "$@")
cmdline=${cmdline% }
started=$SECONDS
phase=$SECONDS
heading() {
    echo "== $*"
    phase=$SECONDS
}
took() {
    echo "-- $1 took $((SECONDS - phase)) s"
}

# A root is removed only when nothing is mounted below it: rm would go on into the mount.
mounts_under() {
    awk -v d="$1/" 'index($5 "/", d) == 1 { print $5 }' /proc/self/mountinfo
}
remove_root() {
    local dir=$1 point
    [ -e "$dir" ] || return 0
    for point in $(mounts_under "$dir" | sort -r); do
        umount "$point" || umount -l "$point" || true
    done
    if [ -n "$(mounts_under "$dir")" ]; then
        echo "Still mounted under $dir, so it is not removed:" >&2
        mounts_under "$dir" >&2
        exit 1
    fi
    rm -rf --one-file-system "$dir"
}

pristine="$roots/$release"
debs="$roots/$release.debs"
run="$roots/$release.run"
# Written last: a root without it was cut short, and is made again.
stamp="$pristine/.rilvo-root-made"
mkdir -p "$roots" "$debs/partial"

if [ ! -e "$stamp" ]; then
    heading "Making a Debian $release root in $pristine"
    "$here/scripts/deps.sh" debootstrap
    remove_root "$pristine"
    debootstrap --variant=minbase --cache-dir="$debs" "$release" "$pristine" http://deb.debian.org/debian
    # Set up as the installer sets up a machine of the release: with its updates and its
    # security updates, in the sources format that apt reads since Debian 12.
    suites="$release"
    security=""
    case "$release" in
    sid | unstable | experimental) ;;
    *)
        suites="$release $release-updates"
        security="$release-security"
        ;;
    esac
    rm -f "$pristine/etc/apt/sources.list"
    {
        printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: %s\n' "$suites"
        printf 'Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
        if [ -n "$security" ]; then
            printf '\nTypes: deb\nURIs: http://deb.debian.org/debian-security\nSuites: %s\n' "$security"
            printf 'Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
        fi
    } >"$pristine/etc/apt/sources.list.d/debian.sources"
    date -u +%FT%TZ >"$stamp"
    took "Making the root"
fi

heading "A fresh copy of the $release root (made $(cat "$stamp"))"
remove_root "$run"
cp -a "$pristine" "$run"
cp /etc/resolv.conf "$run/etc/resolv.conf"
took "Copying the root"

home=/root
[ -n "$user" ] && home="/home/$user"
dest="$run$home/rilvo"
heading "Copying the source to $home/rilvo"
mkdir -p "$dest"
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # What git tracks and what is new but not ignored: the tree as the next commit would
    # have it, without builds. Files deleted but not yet committed are left out.
    git -C "$here" ls-files -z -co --exclude-standard |
        (cd "$here" && while IFS= read -r -d '' file; do
            if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
        done) |
        tar -C "$here" --null --no-recursion -T - -cf - | tar -C "$dest" -xf -
else
    tar -C "$here" --anchored --exclude='./build*' -cf - . | tar -C "$dest" -xf -
fi
echo "$(find "$dest" -type f | wc -l) files"

# The kernel file systems; /dev is a tmpfs of its own with the few devices that a machine
# has, never the host's /dev, so that nothing done in the root reaches the host's devices.
unmount_all() {
    local point
    for point in $(mounts_under "$run" | sort -r); do
        umount "$point" 2>/dev/null || umount -l "$point" || true
    done
}
trap unmount_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# The root is a mount of its own, as / is on a machine: the saved-game tests make their mounts
# private, which a plain folder cannot be.
mount --bind "$run" "$run"
mount -t proc proc "$run/proc"
mount -t sysfs -o ro sysfs "$run/sys"
mount -t tmpfs -o mode=0755,nosuid dev "$run/dev"
for node in "null 1 3" "zero 1 5" "full 1 7" "random 1 8" "urandom 1 9" "tty 5 0"; do
    read -r name major minor <<<"$node"
    mknod -m 666 "$run/dev/$name" c "$major" "$minor"
done
mkdir "$run/dev/pts" "$run/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$run/dev/pts"
ln -s pts/ptmx "$run/dev/ptmx"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$run/dev/shm"
ln -s /proc/self/fd "$run/dev/fd"
ln -s /proc/self/fd/0 "$run/dev/stdin"
ln -s /proc/self/fd/1 "$run/dev/stdout"
ln -s /proc/self/fd/2 "$run/dev/stderr"
mount -t tmpfs -o mode=0755,nosuid,nodev run "$run/run"
# Downloads are kept from one run to the next; installing them is part of every run.
mount --bind "$debs" "$run/var/cache/apt/archives"

# Runs a command with the root as its /, as on a machine of its own rather than in a chroot:
# the kernel lets nothing in a chroot make a user namespace, as the saved-game tests do when
# they run as a user. The host's tree leaves that command's mounts before it starts.
in_root() {
    unshare --mount --propagation private -- /bin/sh -c \
        'cd "$1" && mkdir -p .host && pivot_root . .host && umount -l /.host && rmdir /.host && shift && exec "$@"' \
        sh "$run" "$@"
}

# The environment of a login on a new machine, and CI if it is set.
inside=(env -i HOME="$home" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        LANG=C.UTF-8 TERM="${TERM:-dumb}")
ci=""
if [ -n "${CI+set}" ]; then
    inside+=(CI="$CI")
    ci="CI=$(printf %q "$CI") "
fi
set +e
if [ -n "$user" ]; then
    heading "An ordinary user, $user, with sudo"
    in_root "${inside[@]}" /bin/bash -euc '
        apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends sudo
        # The home holds the source already, so it gets the skeleton files by hand.
        useradd --no-create-home --home-dir "/home/$1" --shell /bin/bash "$1"
        cp -rT /etc/skel "/home/$1"
        echo "$1 ALL=(ALL) NOPASSWD: ALL" >"/etc/sudoers.d/$1"
        chmod 440 "/etc/sudoers.d/$1"
        chown -R "$1:" "/home/$1"' sh "$user"
    status=$?
    took "Making the user"
    if [ $status -eq 0 ]; then
        heading "$cmdline in Debian $release as $user ($(cat "$run/etc/debian_version"))"
        in_root "${inside[@]}" su - "$user" -c "cd ~/rilvo && ${ci}$cmdline"
        status=$?
    fi
else
    heading "$cmdline in Debian $release as root ($(cat "$run/etc/debian_version"))"
    in_root "${inside[@]}" /bin/bash -c "cd ~/rilvo && $cmdline"
    status=$?
fi
set -e
took "$cmdline"
unmount_all
echo "== Debian $release: $cmdline exited with status $status after $((SECONDS - started)) s" \
    "(the last run's root stays in $run)"
exit $status
