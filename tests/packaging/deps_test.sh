#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Not root and no sudo: deps.sh names the missing packages and what to do in one line, and
# fails: deps_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A copy of the script beside a package list with one package that is surely missing, and a
# PATH with the few commands it needs but no sudo.
mkdir -p "$work/project/scripts" "$work/bin"
cp "$here/../../scripts/deps.sh" "$work/project/scripts/"
printf '# test list\nrilvo-no-such-package\n' >"$work/project/debian-packages.txt"
for cmd in bash dirname id dpkg-query grep; do ln -s "$(command -v "$cmd")" "$work/bin/$cmd"; done
chmod -R a+rX "$work"
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

code=0
out=$("${as_user[@]}" env -i PATH="$work/bin" bash "$work/project/scripts/deps.sh" 2>&1) || code=$?
[ "$code" != 0 ] || fail "deps.sh succeeded without installing anything"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "more than one line: $out"
[[ "$out" == *"rilvo-no-such-package"*"root"*"sudo"* ]] || fail "unclear: $out"
echo "$out"
echo "1 passed, 0 failed"
