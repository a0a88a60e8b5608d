# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Source this: the helpers that the tree's scripts share. It sets
#   here                 the tree's top folder
#   werror               ON with CI set, as CI runs, so that a compiler warning fails the
#                        build (CMAKE_COMPILE_WARNING_AS_ERROR); OFF otherwise
# and defines
#   fail TEXT            says "FAIL: TEXT" and exits with status 1
#   heading TEXT         "== TEXT", and a step begins
#   took TEXT            "-- TEXT took N s", the time since the step began
#   same_bytes A B REPORT says whether two builds of a file are the same to the byte; where
#                        they differ, diffoscope's account goes to REPORT, and its start
#                        to the output; fails then
#   need_root TEXT       sets as_root to what runs a command as root: nothing as root, sudo
#                        for anybody else; without sudo, says TEXT on stderr and exits 1
#   compiler_cache       sets cache_args to the cmake options that compile through ccache,
#                        with its files in RILVO_CCACHE (~/.cache/rilvo/ccache), so that
#                        what was compiled once on this machine is not compiled again; none
#                        where ccache is missing
#   release_epoch        exports SOURCE_DATE_EPOCH, unless set, as dpkg sets it for the
#                        Debian package: the time of debian/changelog's newest entry
# shellcheck shell=bash disable=SC2034 # what it sets is for the scripts that source it
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

werror=OFF
[ -z "${CI:-}" ] || werror=ON

fail() {
    echo "FAIL: $*"
    exit 1
}

step_started=$SECONDS
heading() {
    echo "== $*"
    step_started=$SECONDS
}
took() {
    echo "-- $* took $((SECONDS - step_started)) s"
}

need_root() {
    as_root=()
    [ "$(id -u)" -ne 0 ] || return 0
    if ! command -v sudo >/dev/null 2>&1; then
        echo "$*" >&2
        exit 1
    fi
    as_root=(sudo)
}

compiler_cache() {
    cache_args=()
    command -v ccache >/dev/null 2>&1 || return 0
    export CCACHE_DIR=${RILVO_CCACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/ccache}
    # The same files compiled in another clone are the same: paths count from the tree, and
    # the build folder's own path stays out (the debug information may name the other's).
    export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=true
    cache_args=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
}

same_bytes() {
    if cmp "$1" "$2"; then
        echo "the same $(basename "$1") twice: $(sha256sum <"$1" | cut -c1-16), $(stat -c %s "$1") bytes"
        return 0
    fi
    diffoscope --no-progress --text "$3" "$1" "$2" >/dev/null 2>&1 || true
    echo "diffoscope $(basename "$1") (the first 200 lines of $(wc -l <"$3")):"
    head -n 200 "$3"
    return 1
}

release_epoch() {
    export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$here/debian/changelog" -S Timestamp)}
}
