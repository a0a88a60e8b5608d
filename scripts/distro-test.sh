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
source "$(dirname "$0")/lib/lib.sh"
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
source "$here/scripts/lib/roots.sh"
source "$here/scripts/lib/tree.sh"
own_namespaces RILVO_ROOTS RILVO_DISTRO_USER CI -- "$0" "$@"

shift
[ $# -gt 0 ] || set -- ./scripts/test.sh
# The command, run from the tree's copy in the root.
cmdline=$(printf '%q ' "$@")
cmdline=${cmdline% }
started=$SECONDS

run="$RILVO_ROOTS/$release.run"
# Whatever ends this script, nothing stays mounted in the root.
trap 'unmount_under "$run"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
fresh_root_of "$release" "$run"

home=/root
[ -n "$user" ] && home="/home/$user"
dest="$run$home/rilvo"
heading "Copying the source to $home/rilvo"
# What git tracks and what is new but not ignored: the tree as the next commit would have it.
copy_tree "$here" "$dest"
echo "$(find "$dest" -type f | wc -l) files"

# A login on a new machine, and CI if it is set. Root's builds keep what the compilers made
# beside the roots, as they are; an ordinary user starts without it, as on a new machine.
login "$home" CI
[ -n "$user" ] || root_ccache "$run"
ci=""
[ -z "${CI+set}" ] || ci="CI=$(printf %q "$CI") "
set +e
if [ -n "$user" ]; then
    heading "An ordinary user, $user, with sudo"
    in_root "$run" "${login[@]}" /bin/bash -euc '
        apt-get update -q
        DEBIAN_FRONTEND=noninteractive flock /var/cache/apt/archives \
            apt-get install -y -q --no-install-recommends sudo
        # The home holds the source already, so it gets the skeleton files by hand.
        useradd --no-create-home --home-dir "/home/$1" --shell /bin/bash "$1"
        cp -rT /etc/skel "/home/$1"
        echo "$1 ALL=(ALL) NOPASSWD: ALL" >"/etc/sudoers.d/$1"
        chmod 440 "/etc/sudoers.d/$1"
        chown -R "$1:" "/home/$1"' sh "$user"
    status=$?
    took "Making the user"
    if [ $status -eq 0 ]; then
        heading "$cmdline in Debian $release as $user ($(root_version "$run"))"
        in_root "$run" "${login[@]}" su - "$user" -c "cd ~/rilvo && ${ci}$cmdline"
        status=$?
    fi
else
    heading "$cmdline in Debian $release as root ($(root_version "$run"))"
    in_root "$run" "${login[@]}" /bin/bash -c "cd ~/rilvo && $cmdline"
    status=$?
fi
set -e
took "$cmdline"
unmount_under "$run"
echo "== Debian $release: $cmdline exited with status $status after $((SECONDS - started)) s" \
    "(the last run's root stays in $run)"
exit $status
