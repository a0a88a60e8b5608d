# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Source this, after lib.sh: what the builds of the game for another system share
# (windows-build.sh, web-build.sh), on Debian 13, in the root that their -test.sh makes.
#   cross_args ARGS...        sets package to yes for --package first, else no, and command
#                             to the rest
#   cross_deps PACKAGE...     deps.sh, tried again 20 s later up to three times
#   cross_qt NAME CACHE_VAR   sets cache to the folder that CACHE_VAR names
#                             (~/.cache/rilvo/NAME unless set) and qt to the Qt for the system
#                             that scripts/NAME-qt.sh keeps there, building it unless it is
#   cross_command             runs the command given, if any, in place of the build
#   cross_host BUILD [-DVAR=VALUE...] [TARGET...]
#                             sets jobs (JOBS, or the number of cores) and cache_args
#                             (compiler_cache), and builds what the build for the other system
#                             takes from this machine's in BUILD/host: the icon tool, the game
#                             and its geometry, and the targets named, configured with the
#                             settings given
# shellcheck shell=bash disable=SC2034,SC2154 # what it sets is for the scripts; here is lib.sh's

cross_args() {
    package=no
    if [ "${1:-}" = --package ]; then
        package=yes
        shift
    fi
    command=("$@")
}

cross_deps() {
    local try
    for try in 1 2 3 4; do
        "$here/scripts/deps.sh" "$@" && return 0
        [ $try -lt 4 ] || exit 1
        sleep 20
    done
}

cross_qt() {
    cache=${!2:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/$1}
    qt=$("$here/scripts/$1-qt.sh" "$cache")
}

cross_command() {
    [ ${#command[@]} -gt 0 ] || return 0
    [ "$package" = no ] || { echo "--package takes no command" >&2; exit 2; }
    exec "${command[@]}"
}

cross_host() {
    local build=$1 settings=() targets=() arg
    shift
    for arg in "$@"; do
        case $arg in
        -D*) settings+=("$arg") ;;
        *) targets+=("$arg") ;;
        esac
    done
    jobs=${JOBS:-$(nproc)}
    compiler_cache
    heading "The icon tool, the game and its geometry for this machine"
    cmake -S "$here" -B "$build/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
        -DRILVO_GTEST_SOURCE=/usr/src/googletest -DRILVO_BENCHMARKS=OFF -DRILVO_PACKAGING=OFF \
        "${cache_args[@]}" "${settings[@]}" >/dev/null
    cmake --build "$build/host" --target makeicons rilvo rilvo_layout "${targets[@]}" -j"$jobs"
}
