#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game for Windows on Debian 13, as scripts/windows-test.sh runs it in a fresh root:
# cross-built with MinGW-w64 against Qt for Windows (scripts/windows-qt.sh builds it once and
# keeps it in RILVO_WINDOWS_CACHE, ~/.cache/rilvo/windows), its unit and widget tests run
# under wine:
#   windows-build.sh            build-windows/, its tests under wine
#   windows-build.sh --package  then the installer and the zip with their tests
#                               (windows-package.sh --test), which build the game a second
#                               time elsewhere and want the same bytes
#   windows-build.sh --game BUILD  only the game, in BUILD/deploy, compiled afresh, without
#                               its tests: that second build, with Qt for Windows and makeicons
#                               named by RILVO_QT_WINDOWS and RILVO_MAKEICONS
#   windows-build.sh CMD...     CMD once Qt is there ($RILVO_QT_WINDOWS names it)
# build-windows/deploy/ is the game as it runs on Windows, rilvo.exe with its DLLs.
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
source "$here/scripts/lib/crossbuild.sh"

# configure_game BUILD [CMAKE OPTION...]: the game for Windows configured in BUILD. rcc stamps
# each file that it embeds with the file's time, and the translations are made in the build:
# the time of the newest changelog entry instead, as dpkg gives the Debian package's build;
# the linker stamps the program with it too.
configure_game() {
    local build=$1
    shift
    release_epoch
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$RILVO_QT_WINDOWS" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DRILVO_PACKAGING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror "$@"
}

if [ "${1:-}" = --game ]; then
    build=$(realpath -m "${2:?usage: $0 --game BUILD}")
    configure_game "$build" -DBUILD_TESTING=OFF -DRILVO_MAKEICONS="$RILVO_MAKEICONS"
    exec cmake --build "$build" --target deploy rilvo_icon -j"${JOBS:-$(nproc)}"
fi
cross_args "$@"

# What the build needs beside Qt for Windows: wine with its fonts, GoogleTest's source, and
# for the icon, Qt Svg and a compiler for this machine; for the translations, this machine's
# Qt Linguist tools; for playing rilvo.exe beside the game built for this machine, pytest and
# the X tools; the locales' definitions, for Windows' display languages under wine.
cross_deps dpkg-dev wine wine64 fonts-wine fonts-dejavu-core xvfb xauth googletest icoutils locales \
    g++ qt6-svg-dev qt6-tools-dev qt6-l10n-tools cmake ninja-build ccache python3-pytest python3-pil xdotool openbox x11-utils x11-xkb-utils
cross_qt windows RILVO_WINDOWS_CACHE
export RILVO_QT_WINDOWS=$qt
cross_command

build="$here/build-windows"
phase=$SECONDS
cross_host "$build"
echo "== The game for Windows"
# With a base folder ccache hands the compiler the sources' paths relative to the build folder,
# which the compiler's prefix maps leave as they are, and so the debug information named a
# file otherwise when ccache left it to the compiler as given (as it does now and then, under
# another clock for one): the paths as given, which the prefix maps make the same in any
# folder. The root's tree is /root/rilvo, whichever clone it is, so its cache serves them all.
unset CCACHE_BASEDIR
configure_game "$build" -DRILVO_GTEST_SOURCE=/usr/src/googletest -DRILVO_MAKEICONS="$build/host/tools/makeicons" \
    -DRILVO_HOST_BUILD="$build/host" "${cache_args[@]}"
cmake --build "$build" -j"$jobs"
echo "-- Building took $((SECONDS - phase)) s; the game is in $build/deploy"

echo "== The tests under wine"
phase=$SECONDS
# The windows platform's tests draw on an X server, the end-to-end tests' own (session.py,
# which takes a free display: the roots of other runs share this machine's X sockets); the
# others need none.
trap 'wineserver -k 2>/dev/null || true' EXIT
set +e
/usr/bin/python3 -B "$here/tests/e2e/session.py" -- bash -c \
    '"$1/scripts/wine-run.sh" --prepare && ctest --test-dir "$2" --output-on-failure -j"$3" --timeout 300' \
    sh "$here" "$build" "$jobs"
status=$?
set -e
echo "-- The tests under wine took $((SECONDS - phase)) s"
[ "$status" -eq 0 ] && [ "$package" = yes ] || exit $status
heading "The installer and the zip, and their tests under wine"
set +e
"$here/scripts/windows-package.sh" --test
status=$?
set -e
took "The installer and the zip"
exit $status
