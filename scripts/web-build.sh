#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game for the browser on Debian 13, as scripts/web-test.sh runs it in a fresh root: built
# with emscripten against Qt for the browser (scripts/web-qt.sh builds it once and keeps it in
# RILVO_WEB_CACHE, ~/.cache/rilvo/web), its end-to-end tests run in Chromium, headless:
#   web-build.sh            build-web/, its tests in Chromium, then its figures
#   web-build.sh --package  then the zip of the page, and the check that a second build of
#                           it elsewhere packs the same bytes (web-package.sh --test)
#   web-build.sh --page BUILD  only the page, in BUILD/page, compiled afresh: that second
#                           build, with Qt, emscripten and makeicons named by RILVO_QT_WEB,
#                           EMSDK, EM_CONFIG and RILVO_MAKEICONS
#   web-build.sh CMD...     CMD once Qt is there ($RILVO_QT_WEB names it)
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
source "$here/scripts/lib/crossbuild.sh"

# configure_page BUILD [CMAKE OPTION...]: the game for the browser configured in BUILD.
# Debian's Qt leaves static plugins out of a program unless asked: the browser's platform
# plugin is one. rcc stamps each file that it embeds with the file's time, and the
# translations are made in the build: the time of the newest changelog entry instead, as
# dpkg gives the Debian package's build.
configure_page() {
    local build=$1
    shift
    release_epoch
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$RILVO_QT_WEB/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DQT_HOST_PATH=/usr -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
        -DBUILD_TESTING=OFF -DRILVO_BENCHMARKS=OFF -DRILVO_PACKAGING=OFF -DRILVO_X11=OFF \
        "-DCMAKE_COMPILE_WARNING_AS_ERROR=$werror" "$@"
}

if [ "${1:-}" = --page ]; then
    build=$(realpath -m "${2:?usage: $0 --page BUILD}")
    configure_page "$build" -DRILVO_MAKEICONS="$RILVO_MAKEICONS"
    exec cmake --build "$build" --target rilvo_page -j"${JOBS:-$(nproc)}"
fi
cross_args "$@"

cross_deps dpkg-dev chromium chromium-driver python3-selenium python3-pytest python3-pil \
    fonts-dejavu-core qt6-translations-l10n qt6-l10n-tools qt6-tools-dev googletest libbenchmark-dev g++ qt6-base-dev qt6-svg-dev cmake ninja-build ccache xvfb xauth openbox \
    xdotool x11-utils x11-xkb-utils
cross_qt web RILVO_WEB_CACHE
export RILVO_QT_WEB=$qt EMSDK=$cache/emsdk EM_CONFIG=$cache/emsdk/.emscripten
cross_command
build="$here/build-web"
# The probe times the Linux game's water, which the browser's figures stand beside.
cross_host "$build" -DRILVO_BENCHMARKS=ON rilvo_probe
heading "The game for the browser"
configure_page "$build" -DRILVO_MAKEICONS="$build/host/tools/makeicons" "${cache_args[@]}"
cmake --build "$build" -j"$jobs"
took "Building"
echo "-- The page is in $build/page"

heading "The tests in Chromium"
set +e
(cd "$here/tests/e2e" && RILVO_WEB_PAGE="$build/page" RILVO_GAME="$build/host/rilvo" \
    RILVO_E2E_LAYOUT_PROBE="$build/host/tests/e2e/rilvo_layout" RILVO_E2E_ARTEFACTS="$build/artefacts" \
    timeout 1200 /usr/bin/python3 -B -m pytest -p no:cacheprovider -v -o faulthandler_timeout=300 --rootdir=. test_web.py)
status=$?
set -e
took "The tests in Chromium"
[ "$status" -eq 0 ] || exit $status

heading "The figures in Chromium"
/usr/bin/python3 -B "$here/bench/web_bench.py" "$build/page" "$build/bare" 5 "$build/host/bench/rilvo_probe"
took "The figures"
[ "$package" = yes ] || exit 0

heading "The zip of the page, and a second build of it elsewhere"
"$here/scripts/web-package.sh" --test "$build"
took "The zip"
