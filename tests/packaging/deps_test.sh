#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The package lists: every package exists in Debian, and what a player installs pulls in
# none of the test tools. Then, not root and no sudo: deps.sh names the missing packages
# and what to do in one line, and fails; another package manager's lock is waited for:
#   deps_test.sh
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/lib.sh"
lists="$here/packages"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packages() { sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$lists/$1.txt"; }

# One apt-cache call for all, since each loads the whole cache.
known=$(apt-cache show --no-all-versions $(packages play) $(packages test) 2>/dev/null |
    sed -n 's/^Package: //p' | sort -u) || true
for list in play test; do
    for pkg in $(packages "$list"); do
        grep -qx "$pkg" <<<"$known" || fail "$list.txt: no package $pkg in Debian"
    done
done
[ -z "$(comm -12 <(packages play | sort) <(packages test | sort))" ] || fail "a package in both lists"

# The sanitizers' runtime must be that of the clang the release installs, and its
# llvm-symbolizer (in llvm-N) must come along, not only be recommended, since deps.sh takes
# no recommends.
major=$(apt-cache depends clang | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
[ -n "$major" ] || fail "clang depends on no clang-N"
installs=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $(packages play) $(packages test) | sed -n 's/^\([a-z0-9][^ :<>]*\).*/\1/p' | sort -u)
for pkg in "clang-$major" "libclang-rt-$major-dev" "llvm-$major"; do
    grep -qx "$pkg" <<<"$installs" || fail "the lists do not install $pkg, for clang $major"
done
echo "the lists install clang $major with its sanitizers and llvm-symbolizer"

# Everything play.txt pulls in (deps.sh installs no recommends; they are counted all the
# same): none of the tools that only the tests use.
closure=$(apt-cache depends --recurse --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $(packages play) | sed -n 's/^\([a-z0-9][^ :<>]*\).*/\1/p' | sort -u)
for tool in clang lintian openbox xvfb xdotool imagemagick googletest libgtest-dev libgmock-dev \
    libbenchmark-dev reuse debhelper faketime diffoscope-minimal autopkgtest debootstrap; do
    ! grep -qx "$tool" <<<"$closure" || fail "play.txt pulls in $tool"
done
echo "play.txt pulls in no test tool"

# A copy of the script and its helpers beside a list with one package that is surely
# missing, and a PATH with the few commands it needs but no sudo.
mkdir -p "$work/project/scripts/lib" "$work/project/packages" "$work/bin"
cp "$here/scripts/deps.sh" "$work/project/scripts/"
cp "$here/scripts/lib/lib.sh" "$work/project/scripts/lib/"
printf '# test list\nrilvo-no-such-package\n' >"$work/project/packages/play.txt"
for cmd in bash dirname id dpkg-query grep; do ln -s "$(command -v "$cmd")" "$work/bin/$cmd"; done
chmod -R a+rX "$work"
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

code=0
out=$("${as_user[@]}" env -i PATH="$work/bin" bash "$work/project/scripts/deps.sh" play 2>&1) || code=$?
[ "$code" != 0 ] || fail "deps.sh succeeded without installing anything"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "more than one line: $out"
[[ "$out" == *"rilvo-no-such-package"*"root"*"sudo"* ]] || fail "unclear: $out"
echo "$out"

# Another package manager holds dpkg's lock, with fcntl as apt does: deps.sh says for whom it
# waits, runs nothing meanwhile, and installs once the lock is let go. apt's folders are moved
# into the work folder (APT_CONFIG, which apt-config reads); sudo and apt-get are stand-ins that
# run and record.
mkdir -p "$work/apt/dpkg" "$work/apt/lists" "$work/apt/archives" "$work/fake"
touch "$work/apt/dpkg/status"
printf 'Dir::State::status "%s";\nDir::State::Lists "%s";\nDir::Cache::Archives "%s";\n' \
    "$work/apt/dpkg/status" "$work/apt/lists" "$work/apt/archives" >"$work/apt.conf"
printf '#!/bin/sh\nexec "$@"\n' >"$work/fake/sudo"
printf '#!/bin/sh\necho "apt-get $*" >>"%s"\n' "$work/calls" >"$work/fake/apt-get"
chmod +x "$work/fake/sudo" "$work/fake/apt-get"
mkfifo "$work/release"
python3 -c '
import fcntl, sys
lock = open(sys.argv[1], "w")
fcntl.lockf(lock, fcntl.LOCK_EX)
print("held", flush=True)
open(sys.argv[2]).read()' "$work/apt/dpkg/lock-frontend" "$work/release" >"$work/held" &
holder=$!
trap 'kill "$holder" ${deps:-} 2>/dev/null || true; rm -rf "$work"' EXIT
until [ -s "$work/held" ]; do kill -0 "$holder" || fail "the lock was not taken"; sleep 0.1; done
APT_CONFIG="$work/apt.conf" PATH="$work/fake:$PATH" bash "$work/project/scripts/deps.sh" play >"$work/out" 2>&1 &
deps=$!
said="waiting for python3 (pid $holder), which holds $work/apt/dpkg/lock-frontend"
for _ in $(seq 300); do
    grep -qxF "$said" "$work/out" && break
    kill -0 "$deps" 2>/dev/null || break
    sleep 0.1
done
grep -qxF "$said" "$work/out" || fail "not said while waiting: $(cat "$work/out")"
[ ! -e "$work/calls" ] || fail "ran while the lock was held: $(cat "$work/calls")"
echo "$said"
echo >"$work/release"
wait "$holder"
code=0
wait "$deps" || code=$?
[ "$code" = 0 ] || fail "deps.sh failed once the lock was free: $(cat "$work/out")"
grep -qx "apt-get update" "$work/calls" || fail "no update: $(cat "$work/calls")"
grep -qx "apt-get install .* rilvo-no-such-package" "$work/calls" || fail "no install: $(cat "$work/calls")"
echo "then installed: $(tail -n 1 "$work/calls")"
echo "passed"
