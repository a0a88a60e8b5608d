#!/bin/sh
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A small tmpfs for the Windows build's full-disk case, run under wine on Linux:
#   smalldisk.sh mount DIR | smalldisk.sh umount DIR
# Mounting needs root (or a mount namespace of one's own); without it DIR stays a plain
# folder, which the case sees and skips, so this never fails the suite.
set -u
dir=$2
case $1 in
mount)
    mkdir -p "$dir"
    if ! mountpoint -q "$dir" && ! mount -t tmpfs -o size=64k rilvo-small "$dir" 2>/dev/null; then
        echo "no tmpfs on $dir: the full-disk case will be skipped"
    fi
    ;;
umount)
    ! mountpoint -q "$dir" || umount "$dir"
    ;;
esac
exit 0
