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
if [ -n "$foreign" ] && ! dpkg --print-foreign-architectures | grep -qx "$foreign"; then
    "${as_root[@]}" dpkg --add-architecture "$foreign"
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
# Through env, since sudo clears the environment: debconf must not stop to ask questions.
# What the lists name is what is needed; recommended extras would double a player's install.
# The roots of scripts/lib/roots.sh share their downloads, and apt does not wait for another's
# hold on them: one install at a time, under a lock on the folder.
"${as_root[@]}" flock /var/cache/apt/archives \
    env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
