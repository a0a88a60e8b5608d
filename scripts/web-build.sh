#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game for the browser on Debian 13, as scripts/web-test.sh runs it in a fresh root: built
# with emscripten against Qt for the browser (scripts/web-qt.sh builds it once and keeps it in
# RILVO_WEB_CACHE, ~/.cache/rilvo/web), its end-to-end tests run in Chromium, headless:
#   web-build.sh            build-web/, its tests in Chromium, then its figures
#   web-build.sh --package  then the zip of the page
#   web-build.sh CMD...     CMD once Qt is there ($RILVO_QT_WEB names it)
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
cache=${RILVO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/web}
package=no
if [ "${1:-}" = --package ]; then
    package=yes
    shift
fi

for try in 1 2 3 4; do
    "$here/scripts/deps.sh" chromium chromium-driver python3-selenium python3-pytest python3-pil \
        fonts-dejavu-core qt6-translations-l10n qt6-l10n-tools qt6-tools-dev googletest g++ qt6-base-dev qt6-svg-dev cmake ninja-build ccache xvfb xauth openbox \
        xdotool x11-utils x11-xkb-utils && break
    [ $try -lt 4 ] || exit 1
    sleep 20
done
qt=$("$here/scripts/web-qt.sh" "$cache")
export RILVO_QT_WEB=$qt EMSDK=$cache/emsdk EM_CONFIG=$cache/emsdk/.emscripten
if [ $# -gt 0 ]; then
    [ "$package" = no ] || { echo "--package takes no command" >&2; exit 2; }
    exec "$@"
fi
jobs=${JOBS:-$(nproc)}
build="$here/build-web"
compiler_cache
heading "The icon tool, the game and its geometry for this machine"
cmake -S "$here" -B "$build/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DRILVO_GTEST_SOURCE=/usr/src/googletest -DRILVO_BENCHMARKS=OFF -DRILVO_PACKAGING=OFF \
    "${cache_args[@]}" >/dev/null
cmake --build "$build/host" --target makeicons rilvo rilvo_layout -j"$jobs"
heading "The game for the browser"
# Debian's Qt leaves static plugins out of a program unless asked: the browser's platform
# plugin is one.
configure=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
    -DCMAKE_BUILD_TYPE=Release -DQT_HOST_PATH=/usr -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
    -DBUILD_TESTING=OFF -DRILVO_BENCHMARKS=OFF -DRILVO_PACKAGING=OFF -DRILVO_X11=OFF
    -DRILVO_MAKEICONS="$build/host/tools/makeicons" "-DCMAKE_COMPILE_WARNING_AS_ERROR=$werror")
cmake -S "$here" -B "$build" "${configure[@]}" "${cache_args[@]}"
cmake --build "$build" -j"$jobs"
took "Building"
echo "-- The page is in $build/page"

heading "The tests in Chromium"
set +e
(cd "$here/tests/e2e" && RILVO_WEB_PAGE="$build/page" RILVO_GAME="$build/host/rilvo" \
    RILVO_E2E_LAYOUT_PROBE="$build/host/tests/e2e/rilvo_layout" RILVO_E2E_ARTEFACTS="$build/artefacts" \
    timeout 1200 /usr/bin/python3 -B -m pytest -p no:cacheprovider -v --rootdir=. test_web.py)
status=$?
set -e
took "The tests in Chromium"
[ "$status" -eq 0 ] || exit $status

heading "The figures in Chromium"
/usr/bin/python3 -B "$here/bench/web_bench.py" "$build/page" "$build/bare" 5
took "The figures"
[ "$package" = yes ] || exit 0

heading "The zip of the page"
"$here/scripts/web-package.sh" "$build"
took "The zip"
