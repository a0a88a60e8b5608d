#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the tests with Debian's cross compiler for another architecture and runs them
# under qemu-user, installing what is missing (as root or with sudo):
#   ./scripts/cross-test.sh arm64   the rules, the saved game and the offscreen window tests,
#                                   with Debian's arm64 Qt, built without X11
#   ./scripts/cross-test.sh s390x   big-endian: the rules and the saved game's bytes, no Qt
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
arch=${1:-}
case "$arch" in
arm64) qemu="qemu-aarch64" ;;
s390x) qemu="qemu-s390x" ;;
*)
    echo "usage: $0 arm64|s390x" >&2
    exit 2
    ;;
esac

# The build is the preset cross-ARCH, with its toolchain file in cmake/. GoogleTest is built
# from Debian's sources, so that no library of the other architecture is needed for it.
# arm64 builds without optimisation: the window code compiles in half the time and runs fast
# enough under qemu; the small rules-only s390x build keeps the optimiser, whose byte
# handling matters there.
tools=(qemu-user googletest cmake make ccache)
if [ "$arch" = arm64 ]; then
    # Qt for arm64 beside this machine's, through multiarch; moc and the other tools are
    # this machine's own. X11 stays out: that build must work too.
    "$here/scripts/deps.sh" --arch arm64 "${tools[@]}" g++-aarch64-linux-gnu qt6-base-dev qt6-base-dev:arm64 \
        qt6-svg-dev:arm64 libgl-dev:arm64
else
    # Debian's s390x Qt cannot be installed beside an updated amd64 one, so no Qt at all.
    "$here/scripts/deps.sh" "${tools[@]}" g++-s390x-linux-gnu
fi

jobs=${JOBS:-$(nproc)}
compiler_cache
cd "$here"
heading "Tests for $arch, under $qemu"
cmake --preset "cross-$arch" -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" "${cache_args[@]}"
cmake --build --preset "cross-$arch" -j"$jobs"
ctest --preset "cross-$arch" -j"$jobs"
ctest --preset "cross-$arch" -R '^architecture$' -V | grep -o "tests run on .*"
took "Tests for $arch"
