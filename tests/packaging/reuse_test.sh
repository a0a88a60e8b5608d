#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the tree names its licence and its copyright: reuse_test.sh SOURCE_DIR
set -euo pipefail
source=$1
# reuse leaves out what git ignores; a tree without git, as unpacked from a tarball, is
# linted as a copy without the build folders, the only files that the tree ignores.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    exec reuse --root "$source" lint
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -C "$source" --anchored --exclude=./build --exclude='./build-*' -cf - . | tar -C "$work" -xf -
reuse --root "$work" lint
