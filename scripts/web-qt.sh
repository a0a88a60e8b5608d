#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt for the browser (WebAssembly), built with Debian 13's emscripten from Debian 13's own
# qt6-base source, on a Debian 13 system (scripts/web-test.sh runs it in a root of its own).
# Only what the game uses is built: Core, Gui, Widgets with the wasm platform, single-threaded,
# with accessibility. It is kept in CACHE/qt/KEY, the key naming the Qt source's version, the
# configure line and emcc's version, so a machine builds each once (scripts/lib/qt.sh):
#   web-qt.sh CACHE      builds it unless it is there; prints its folder, and only that, on
#                        the standard output
# CACHE/emsdk is the emscripten folder that Qt's configure and qt-cmake look for ($EMSDK).
set -euo pipefail
exec 3>&1 1>&2
source "$(dirname "$0")/lib/lib.sh"
source "$here/scripts/lib/qt.sh"
cache=${1:?usage: $0 CACHE}

if ! grep -qx 'VERSION_ID="13"' /etc/os-release; then
    echo "Qt for the browser is built on Debian 13, whose Qt and emscripten it is made with" >&2
    exit 1
fi
# The host's Qt of the same version gives moc, rcc and uic.
"$here/scripts/deps.sh" dpkg-dev emscripten cmake ninja-build perl python3 \
    qt6-base-dev qt6-base-dev-tools
qt_source

# Qt's configure and its toolchain file look for emscripten in an emsdk's layout: the
# release's emscripten is linked into one, with Debian's own settings.
emsdk="$cache/emsdk"
mkdir -p "$emsdk/upstream"
ln -sfn /usr/share/emscripten "$emsdk/upstream/emscripten"
{
    echo "emsdk_path = '$emsdk'"
    grep -v '^EMSCRIPTEN_ROOT' /usr/share/emscripten/.emscripten 2>/dev/null || true
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'"
} >"$emsdk/.emscripten.new"
mv "$emsdk/.emscripten.new" "$emsdk/.emscripten"
export EMSDK=$emsdk EM_CONFIG=$emsdk/.emscripten

# Off: threads (a threaded build needs pages served cross-origin isolated), every module and
# feature that the game does not use, the image formats but PNG among them. OpenGL stays on:
# the wasm platform draws through its texture blitter.
configure=(-release -opensource -confirm-license -platform wasm-emscripten -qt-host-path /usr
    -nomake examples -nomake tests -nomake benchmarks -unity-build -no-feature-thread
    -no-feature-jpeg -no-feature-gif -no-feature-ico -no-dbus -no-feature-testlib
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-sessionmanager
    -feature-accessibility -- -DQT_GENERATE_SBOM=OFF)
compiler=$(emcc --version | head -n 1)
qt_for "the browser" "$cache" "$compiler" "${configure[@]}"
# wasm-ld stamps no time.
qt_build /var/tmp/rilvo-qt-web.XXXXXX -- "${configure[@]}" -G Ninja
qt_built "the browser" "${configure[*]}"
