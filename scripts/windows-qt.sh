#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt for Windows on x86-64, cross-built with MinGW-w64 from Debian 13's own qt6-base source,
# on a Debian 13 system (scripts/windows-test.sh runs it in a root of its own). Only what the
# game uses is built: Core, Gui, Widgets, Test, the windows and offscreen platforms, with
# accessibility. It is kept in CACHE/qt/VERSION-KEY, the key naming the Qt source's version, the
# configure line and the compiler's version, so a machine builds each once, and two machines
# build the same DLLs (scripts/lib/qt.sh):
#   windows-qt.sh CACHE      builds it unless it is there; prints its folder, and only that,
#                            on the standard output
set -euo pipefail
exec 3>&1 1>&2
source "$(dirname "$0")/lib/lib.sh"
source "$here/scripts/lib/qt.sh"
cache=${1:?usage: $0 CACHE}
triplet=x86_64-w64-mingw32

if ! grep -qx 'VERSION_ID="13"' /etc/os-release; then
    echo "Qt for Windows is built on Debian 13, whose Qt and MinGW-w64 it is made with" >&2
    exit 1
fi
# The host's Qt of the same version gives moc, rcc and uic; qtbase_ru.qm is the same file on
# every architecture.
"$here/scripts/deps.sh" dpkg-dev "g++-mingw-w64-x86-64-posix" cmake ninja-build perl python3 \
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
qt_source

# Off: every module and feature that the game does not use, the image formats but PNG among
# them. Direct2D stays on, since 6.8.2's font database does not compile without it, but its
# platform plugin (direct2d1_1), which the game does not ship, is not built. Tablet events
# are off as Debian's source has no wintab; so is the bill of materials, which lists that.
# The bundled libraries, as no MinGW ones exist. A unity build compiles Qt in half the time.
configure=(-release -opensource -confirm-license -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests -nomake benchmarks
    -unity-build -qt-zlib -qt-libpng -qt-pcre -qt-freetype -qt-harfbuzz
    -no-feature-direct2d1_1 -no-feature-jpeg -no-feature-gif -no-feature-ico -no-icu -no-opengl -no-dbus -no-feature-vulkan
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent -no-feature-sessionmanager -no-feature-tabletevent
    -feature-accessibility -- -DQT_GENERATE_SBOM=OFF)
compiler=$("$triplet-g++-posix" --version | head -n 1)
qt_for Windows "$cache" "$compiler" "${configure[@]}"
# The linker stamps no time in the DLLs' headers.
qt_build /var/tmp/rilvo-qt.XXXXXX -Wl,--no-insert-timestamp -- "${configure[@]}" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw-w64.cmake"
mkdir -p "$qt_prefix/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$qt_prefix/translations/"
qt_built Windows "${configure[*]}"
