#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are not installed yet: those of the lists named
# (packages/NAME.txt) and those named outright, NAME:ARCH for another architecture's.
#   deps.sh play test
#   deps.sh --arch arm64 qt6-base-dev:arm64
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"

foreign=""
if [ "${1:-}" = --arch ]; then
    foreign=$2
    shift 2
fi
wanted=()
for name in "$@"; do
    if [ -f "$here/packages/$name.txt" ]; then
        while read -r pkg; do
            pkg=${pkg%%#*}
            pkg=${pkg//[[:space:]]/}
            [ -z "$pkg" ] || wanted+=("$pkg")
        done <"$here/packages/$name.txt"
    else
        wanted+=("$name")
    fi
done
missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

need_root "Missing Debian packages: ${missing[*]}. Run this as root, or install sudo, to install them."

# The locks that apt and dpkg take, and the folder of downloads that the roots of
# scripts/lib/roots.sh share, which deps.sh locks itself, since apt does not wait for it.
eval "$(apt-config shell dpkg_status Dir::State::status/f lists Dir::State::Lists/d archives Dir::Cache::Archives/d)"
archives=${archives%/}
locks=("$(dirname "$dpkg_status")/lock-frontend" "$(dirname "$dpkg_status")/lock" "${lists%/}/lock" "$archives/lock" "$archives")

# "NAME (pid N)" of the process that holds a lock on the file, nothing if none does.
# /proc/locks names the file by its device, as major:minor in hex, and its inode; it lists no
# lock of a process outside this pid namespace (another root's).
holder() {
    local dev ino id pid
    read -r dev ino < <(stat -L -c '%d %i' "$1" 2>/dev/null) || return 0
    id=$(printf '%02x:%02x:%d' $(((dev >> 8) & 0xfff | (dev >> 32) & ~0xfff)) \
        $(((dev & 0xff) | (dev >> 12) & ~0xff)) "$ino")
    pid=$(awk -v id="$id" '$2 != "->" && $6 == id { print $5; exit }' /proc/locks)
    [ -n "$pid" ] || return 0
    if [ "$pid" -gt 0 ] && [ -r "/proc/$pid/comm" ]; then
        echo "$(cat "/proc/$pid/comm") (pid $pid)"
    else
        echo "another process"
    fi
}

# A desktop's automatic updates hold these locks for minutes after the machine starts: wait
# for them, ten minutes at most, saying for whom. Past that, apt runs all the same, and says
# in its own words what holds it up.
deadline=$((SECONDS + 600))
waited_for=""
wait_turn() {
    local lock who
    while [ $SECONDS -lt $deadline ]; do
        who=""
        for lock in "${locks[@]}"; do
            who=$(holder "$lock")
            [ -z "$who" ] || break
        done
        [ -n "$who" ] || return 0
        [ "$who" = "$waited_for" ] || echo "waiting for $who, which holds $lock"
        waited_for=$who
        sleep 1
    done
}
left() {
    echo $((deadline > SECONDS ? deadline - SECONDS : 0))
}

wait_turn
if [ -n "$foreign" ] && ! dpkg --print-foreign-architectures | grep -qx "$foreign"; then
    "${as_root[@]}" dpkg --add-architecture "$foreign"
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
wait_turn
# Another root's install is not in /proc/locks: its hold on the downloads is told apart.
flock -n "$archives" true 2>/dev/null || echo "waiting for another install, which holds $archives"
# Through env, since sudo clears the environment: debconf must not stop to ask questions.
# What the lists name is what is needed; recommended extras would double a player's install.
# One install at a time in the downloads; apt itself waits for what holds dpkg's locks.
status=0
"${as_root[@]}" flock -w "$(left)" -E 75 "$archives" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout="$(left)" "${missing[@]}" || status=$?
[ $status -ne 75 ] || echo "E: another install still holds $archives after 10 minutes" >&2
exit $status
