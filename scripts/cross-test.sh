#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the tests with Debian's cross compiler for another architecture and runs them
# under qemu-user, installing what is missing (as root or with sudo):
#   ./scripts/cross-test.sh arm64   the rules, the saved game and the offscreen window tests,
#                                   with Debian's arm64 Qt, built without X11
#   ./scripts/cross-test.sh s390x   big-endian: the rules and the saved game's bytes, no Qt
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
case "$arch" in
arm64) triplet=aarch64-linux-gnu processor=aarch64 qemu="qemu-aarch64" ;;
s390x) triplet=s390x-linux-gnu processor=s390x qemu="qemu-s390x -L /usr/s390x-linux-gnu" ;;
*)
    echo "usage: $0 arm64|s390x" >&2
    exit 2
    ;;
esac

# GoogleTest is built from Debian's sources, so that no library of the other architecture
# is needed for it.
tools=("g++-$triplet" qemu-user googletest cmake make)
options=(-DRILVO_PACKAGING=OFF -DRILVO_BENCHMARKS=OFF -DRILVO_GTEST_SOURCE=/usr/src/googletest)
if [ "$arch" = arm64 ]; then
    # Qt for arm64 beside this machine's, through multiarch; moc and the other tools are
    # this machine's own. X11 stays out: that build must work too.
    "$here/scripts/deps.sh" --arch arm64 "${tools[@]}" qt6-base-dev qt6-base-dev:arm64 qt6-svg-dev:arm64 libgl-dev:arm64
    options+=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake"
              -DRILVO_X11=OFF)
else
    # Debian's s390x Qt cannot be installed beside an updated amd64 one, so no Qt at all.
    "$here/scripts/deps.sh" "${tools[@]}"
    options+=(-DRILVO_QT=OFF)
fi

build="$here/build-cross-$arch"
mkdir -p "$build"
cat >"$build/toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $processor)
set(CMAKE_C_COMPILER $triplet-gcc)
set(CMAKE_CXX_COMPILER $triplet-g++)
set(CMAKE_LIBRARY_ARCHITECTURE $triplet)
# No binfmt here: ctest starts each test program through qemu. For arm64 the loader and the
# C library are multiarch ones, beside Qt's; mixed with the cross compiler's copies, whose
# Debian revision differs, threads and fork hang. Without Qt, the cross compiler's serve.
set(CMAKE_CROSSCOMPILING_EMULATOR $qemu)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

werror=OFF
[ -n "${CI:-}" ] && werror=ON
# Without optimisation the window code compiles in half the time, and runs fast enough under
# qemu; the small rules-only build keeps the optimiser, whose byte handling matters there.
type=RelWithDebInfo
[ "$arch" = arm64 ] && type=Debug
echo "== Tests for $arch, under ${qemu%% *}"
cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$build/toolchain.cmake" -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror "${options[@]}"
cmake --build "$build" -j"${JOBS:-$(nproc)}"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 300
ctest --test-dir "$build" -R '^architecture$' -V | grep -o "tests run on .*"
