#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the tree names its licence and its copyright: reuse_test.sh SOURCE_DIR
set -euo pipefail
source=$1
source "$(dirname "$0")/../../scripts/lib/lib.sh"
source "$here/scripts/lib/tree.sh"
# reuse leaves out what git ignores; a tree without git, as a package build has it, is
# linted as a copy without what the builds left in it.
if in_git_checkout "$source"; then
    exec reuse --root "$source" lint
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy_tree "$source" "$work/tree"
reuse --root "$work/tree" lint
