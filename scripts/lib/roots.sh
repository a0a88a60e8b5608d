# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154 # here and as_root come from lib.sh
# Source this, after lib.sh: minimal Debian roots, made once with debootstrap in RILVO_ROOTS
# (~/.cache/rilvo/roots, the caller's when sudo runs the script) and copied for every run, and
# what runs in them as on a machine of its own.
#   own_namespaces VAR... -- SCRIPT ARGS...   first, to run the script as these need it
#   fresh_root_of RELEASE DIR     DIR a fresh copy of the release's root, mounted as a machine
#                                 of its own; the root is made first unless it is there
#   login HOME [VAR...]           sets login to the environment of a login on a new machine,
#                                 with those of the variables named that are set
#   root_ccache DIR               the roots' ccache (RILVO_ROOTS/ccache) in DIR, for root's
#                                 builds there; login names it
#   in_root DIR COMMAND...        COMMAND with DIR as its /
#   root_version DIR              "Debian N.N" of the root in DIR
#   tree_in_root NAME CACHE_VAR TEXT SCRIPT ARGS...
#                                 first, in a build for another system: the tree's SCRIPT in a
#                                 fresh Debian 13 root of this run's own, with the tree and the
#                                 cache that CACHE_VAR names
#   make_root RELEASE PRISTINE DEBS, fresh_root PRISTINE DIR DEBS, remove_root DIR,
#   unmount_under DIR
export RILVO_ROOTS=${RILVO_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/roots}

# Runs the script again, unless it already runs so: as root, through sudo where the caller is
# not, keeping the variables named (sudo clears the environment), in mount and process
# namespaces of its own, so that whatever ends it, even a kill, the kernel takes down every
# mount and every process made in the roots.
own_namespaces() {
    local name pass=()
    while [ "$1" != -- ]; do
        name=$1
        shift
        [ -n "${!name+set}" ] && pass+=("$name=${!name}")
    done
    shift
    [ -z "${RILVO_ROOTS_NAMESPACE:-}" ] || [ "$(id -u)" -ne 0 ] || return 0
    need_root "Making a root and mounting in it needs root: run this as root, or install sudo."
    exec "${as_root[@]}" env "${pass[@]}" RILVO_ROOTS_NAMESPACE=1 \
        unshare --mount --propagation private --pid --fork --kill-child "$@"
}

# A root is removed only when nothing is mounted below it: rm would go on into the mount.
mounts_under() {
    awk -v d="$1/" 'index($5 "/", d) == 1 { print $5 }' /proc/self/mountinfo
}
unmount_under() {
    local point
    for point in $(mounts_under "$1" | sort -r); do
        umount "$point" 2>/dev/null || umount -l "$point" || true
    done
}
remove_root() {
    [ -e "$1" ] || return 0
    unmount_under "$1"
    if [ -n "$(mounts_under "$1")" ]; then
        echo "Still mounted under $1, so it is not removed:" >&2
        mounts_under "$1" >&2
        exit 1
    fi
    rm -rf --one-file-system "$1"
}

# The stamp is written last: a root without it was cut short, and is made again.
root_made() {
    cat "$1/.rilvo-root-made"
}
make_root() {
    local release=$1 pristine=$2 debs=$3 suites security lock
    mkdir -p "$debs/partial"
    # One maker at a time: another run that wants the same root, from this tree or another,
    # waits for it, then finds it made.
    exec {lock}>"$pristine.lock"
    flock "$lock"
    if [ -e "$pristine/.rilvo-root-made" ]; then
        exec {lock}>&-
        return 0
    fi
    heading "Making a minimal Debian $release root in $pristine"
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
    date -u +%FT%TZ >"$pristine/.rilvo-root-made"
    exec {lock}>&-
    took "Making the root"
}

# The host's name servers; the kernel's file systems; /dev a tmpfs of its own with the few
# devices that a machine has, never the host's /dev, so that nothing done in the root reaches
# the host's devices. The downloads are kept from one run to the next.
fresh_root() {
    local pristine=$1 dir=$2 debs=$3 node name major minor
    remove_root "$dir"
    cp -a "$pristine" "$dir"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    # The root is a mount of its own, as / is on a machine: the saved-game tests make their
    # mounts private, which a plain folder cannot be.
    mount --bind "$dir" "$dir"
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
    ln -s /proc/self/fd/0 "$dir/dev/stdin"
    ln -s /proc/self/fd/1 "$dir/dev/stdout"
    ln -s /proc/self/fd/2 "$dir/dev/stderr"
    mount -t tmpfs -o mode=0755,nosuid,nodev run "$dir/run"
    mount --bind "$debs" "$dir/var/cache/apt/archives"
    # The downloads are shared with the roots of other runs, which take turns (deps.sh): dpkg's
    # own lock is waited for too.
    echo 'DPkg::Lock::Timeout "600";' >"$dir/etc/apt/apt.conf.d/90rilvo-wait"
}

fresh_root_of() {
    local release=$1 dir=$2
    make_root "$release" "$RILVO_ROOTS/$release" "$RILVO_ROOTS/$release.debs"
    heading "A fresh copy of the $release root (made $(root_made "$RILVO_ROOTS/$release"))"
    fresh_root "$RILVO_ROOTS/$release" "$dir" "$RILVO_ROOTS/$release.debs"
    took "Copying the root"
}

login() {
    local name
    login=(env -i HOME="$1" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        LANG=C.UTF-8 TERM="${TERM:-dumb}")
    shift
    for name in "$@"; do
        [ -z "${!name+set}" ] || login+=("$name=${!name}")
    done
}

# What the roots' compilers made is kept beside the roots.
root_ccache() {
    mkdir -p "$RILVO_ROOTS/ccache" "$1/var/cache/rilvo-ccache"
    mount --bind "$RILVO_ROOTS/ccache" "$1/var/cache/rilvo-ccache"
    login+=(RILVO_CCACHE=/var/cache/rilvo-ccache)
}

# The root as / rather than a chroot, as on a machine of its own: the kernel lets nothing in a
# chroot make a user namespace, as the saved-game tests do when they run as a user. The host's
# tree leaves the command's mounts before it starts.
in_root() {
    local dir=$1
    shift
    unshare --mount --propagation private -- /bin/sh -c \
        'cd "$1" && mkdir -p .host && pivot_root . .host && umount -l /.host && rmdir /.host && shift && exec "$@"' \
        sh "$dir" "$@"
}

root_version() {
    echo "Debian $(cat "$1/etc/debian_version")"
}

# For a build for another system, first of all in the script: the tree's SCRIPT in a root of
# its own for each run, so that runs from other trees may go on meanwhile. The tree is its
# /root/rilvo, so that the build's folders stay in the tree, and the cache that CACHE_VAR
# names (~/.cache/rilvo/NAME unless set) is its /var/cache/rilvo-NAME.
tree_in_root() {
    local name=$1 cache_var=$2 text=$3 script=$4
    shift 4
    export "$cache_var=${!cache_var:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/$name}"
    own_namespaces RILVO_ROOTS "$cache_var" CI JOBS RILVO_QT_JOBS -- "$0" "$@"
    mkdir -p "$RILVO_ROOTS" "${!cache_var}"
    # Global: the trap reads it once the function has returned.
    run=$(mktemp -d "$RILVO_ROOTS/trixie.$name.XXXXXX")
    trap 'remove_root "$run"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    fresh_root_of trixie "$run"
    mkdir -p "$run/root/rilvo" "$run/var/cache/rilvo-$name"
    mount --bind "$here" "$run/root/rilvo"
    mount --bind "${!cache_var}" "$run/var/cache/rilvo-$name"
    login /root CI JOBS RILVO_QT_JOBS
    root_ccache "$run"
    heading "$text in $(root_version "$run")"
    in_root "$run" "${login[@]}" "$cache_var=/var/cache/rilvo-$name" \
        /bin/bash -c 'cd ~/rilvo && exec "$@"' sh "./scripts/$script" "$@"
}
