#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows game as a player gets it, from the deploy/ folder of the Windows build
# (scripts/windows-test.sh makes it): the binaries stripped, their debug symbols apart, the
# licences and where the source of every part is, and of that
#   OUT/rilvo-VERSION-setup.exe              the installer (NSIS, windows/rilvo.nsi)
#   OUT/rilvo-VERSION-windows-x64.zip        the same files in one folder, to run from anywhere
#   OUT/rilvo-VERSION-windows-x64-dbgsym.zip the debug symbols, laid out as the binaries
# Every time in them is SOURCE_DATE_EPOCH, from debian/changelog as dpkg takes it unless set,
# so one build gives the same bytes in any folder, at any time, as any user.
#   windows-package.sh [--test] [BUILD [OUT]]   BUILD is build-windows/ unless told, OUT
#                                   BUILD/dist; --test then runs the installer's tests under
#                                   wine, packs it again and builds the game again elsewhere to
#                                   compare (tests/windows/, pytest)
# RILVO_QT_WINDOWS names the Qt that the build used (windows-test.sh sets it); its folder's
# name begins with the version of Debian's qt6-base source it was made from.
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
if [ "${1:-}" = --test ]; then
    shift
    "$0" "$@"
    build=$(realpath "${1:-$here/build-windows}")
    [ -z "${2:-}" ] || { echo "--test packs into BUILD/dist, which the tests read" >&2; exit 1; }
    # unzip lets diffoscope compare the zips' files, where they differ.
    "$here/scripts/deps.sh" wine wine64 xvfb xdotool python3 python3-pytest python3-pil nsis faketime \
        diffoscope-minimal unzip locales
    RILVO_WINDOWS_BUILD=$build /usr/bin/python3 -B -m pytest -p no:cacheprovider -v -s \
        --rootdir="$here/tests/windows" "$here/tests/windows"
    # The installer's pages in each language, which the build's tests skip before the installer is made
    exec ctest --test-dir "$build" -R e2e_windows_installer --output-on-failure
fi
build=$(realpath "${1:-$here/build-windows}")
out=${2:-$build/dist}
triplet=x86_64-w64-mingw32
"$here/scripts/deps.sh" nsis "binutils-mingw-w64-x86-64" "g++-mingw-w64-x86-64-posix" python3 dpkg-dev

deploy=$build/deploy
ico=${RILVO_ICO:-$build/data/windows/rilvo.ico}
picture=${RILVO_INSTALLER_PICTURE:-$build/data/windows/installer.bmp}
for need in "$deploy/rilvo.exe" "$ico" "$picture"; do
    if [ ! -f "$need" ]; then
        echo "No $need: build the Windows game first (./scripts/windows-test.sh)" >&2
        exit 1
    fi
done
qt_source=${RILVO_QT_SOURCE_VERSION:-}
if [ -z "$qt_source" ] && [ -n "${RILVO_QT_WINDOWS:-}" ]; then
    qt_source=$(basename "$RILVO_QT_WINDOWS" | sed 's/-[0-9a-f]\{12\}$//')
fi
if [ -z "$qt_source" ]; then
    echo "Which qt6-base source the Qt DLLs come from is not known: set RILVO_QT_WINDOWS" >&2
    exit 1
fi

version=$(sed -n 's/^project(rilvo VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
release_epoch
export TZ=UTC0 LC_ALL=C.UTF-8
umask 022
name=rilvo-$version
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
stage=$work/files/$name
symbols=$work/symbols/$name
mkdir -p "$work/files" "$symbols" "$out"
# cp without -p: the copy owes nothing to the build's owner, modes or times.
cp -r "$deploy" "$stage"

# The debug symbols of each binary go apart, with a link to them that gdb follows.
while IFS= read -r -d '' binary; do
    rel=${binary#"$stage"/}
    if "$triplet-objdump" -h "$binary" | grep -q ' \.debug_'; then
        mkdir -p "$(dirname "$symbols/$rel")"
        "$triplet-objcopy" --only-keep-debug "$binary" "$symbols/$rel.debug"
        "$triplet-strip" --strip-all "$binary"
        (cd "$(dirname "$symbols/$rel")" && "$triplet-objcopy" --add-gnu-debuglink="$(basename "$rel").debug" "$binary")
    else
        "$triplet-strip" --strip-all "$binary"
    fi
done < <(find "$stage" -type f \( -name '*.exe' -o -name '*.dll' \) -print0)

# source_of FILE DEPLOYED: "package version" of the Debian source that FILE came from,
# once DEPLOYED is checked to be that very file.
source_of() {
    cmp -s "$1" "$2" || { echo "$2 is not $1, whose source is named" >&2; exit 1; }
    local package
    package=$(dpkg -S "$(realpath "$1")" | head -n 1 | cut -d: -f1)
    dpkg-query -W -f='${source:Package} ${source:Version} '"$package"'\n' "$package"
}
runtime() { "$triplet-g++-posix" -print-file-name="$1"; }
read -r gcc_source gcc_version gcc_package < <(source_of "$(runtime libstdc++-6.dll)" "$deploy/libstdc++-6.dll")
for dll in libgcc_s_seh-1.dll libssp-0.dll; do
    [ "$(source_of "$(runtime "$dll")" "$deploy/$dll" | cut -d' ' -f1-2)" = "$gcc_source $gcc_version" ] ||
        { echo "$dll comes from another GCC" >&2; exit 1; }
done
read -r mingw_source mingw_version mingw_package < <(source_of "$(runtime libwinpthread-1.dll)" "$deploy/libwinpthread-1.dll")
read -r qm_source qm_version qm_package < <(source_of /usr/share/qt6/translations/qtbase_ru.qm "$deploy/translations/qtbase_ru.qm")

licenses=$stage/licenses
mkdir -p "$licenses"
cp "$here/LICENSES/GPL-3.0-or-later.txt" "$licenses/Rilvo-GPL-3.0-or-later.txt"
cp /usr/share/common-licenses/LGPL-3 "$licenses/LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$licenses/GPL-3.0.txt"
cp "/usr/share/doc/qt6-base-dev/copyright" "$licenses/Qt-copyright.txt"
cp "/usr/share/doc/$qm_package/copyright" "$licenses/Qt-translations-copyright.txt"
cp "/usr/share/doc/$gcc_package/copyright" "$licenses/GCC-copyright.txt"
cp "/usr/share/doc/$mingw_package/copyright" "$licenses/MinGW-w64-copyright.txt"
# In UTF-8 with a byte order mark, which every Notepad reads as such.
{
    printf '\xef\xbb\xbf'
    cat <<NOTICE
Rilvo $version для Windows: из чего он собран и где исходные тексты

rilvo.exe — Rilvo $version, свободная программа: её можно распространять и изменять на
условиях GNU General Public License версии 3 или (по вашему выбору) любой более поздней
(Rilvo-GPL-3.0-or-later.txt). Исходные тексты — исходный пакет rilvo $version
(rilvo_$version.orig.tar.xz); их присылают по запросу: Rilvo developers <rilvo@example.org>.

Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms/qwindows.dll, styles/qmodernwindowsstyle.dll
— Qt ${qt_source%%+*} на условиях GNU LGPL версии 3 (LGPL-3.0.txt, дополняет GPL-3.0.txt).
Собраны без изменений из исходного пакета Debian qt6-base $qt_source
(apt-get source qt6-base=$qt_source; https://snapshot.debian.org/package/qt6-base/$qt_source/),
как это делает scripts/windows-qt.sh из исходных текстов Rilvo. Rilvo подключает Qt
динамически: эти DLL можно заменить своей сборкой Qt той же версии. Код других проектов
внутри Qt (zlib, libpng, FreeType, HarfBuzz, PCRE2 и другие) и условия каждого перечислены в
Qt-copyright.txt, файле copyright этого пакета Debian.

translations/qtbase_ru.qm — русские тексты Qt из пакета Debian $qm_package, исходный пакет
$qm_source $qm_version (Qt-translations-copyright.txt).

libstdc++-6.dll, libgcc_s_seh-1.dll, libssp-0.dll — библиотеки времени выполнения GCC:
GNU GPL версии 3 с исключением GCC Runtime Library Exception 3.1 (GPL-3.0.txt; текст
исключения — в GCC-copyright.txt). Исходный пакет Debian $gcc_source $gcc_version
(apt-get source $gcc_source=$gcc_version).

libwinpthread-1.dll — winpthreads из MinGW-w64, на условиях в стиле MIT (Expat), которые
приведены в MinGW-w64-copyright.txt. Исходный пакет Debian $mingw_source $mingw_version
(apt-get source $mingw_source=$mingw_version).

Every part above, in English: the game is GPL-3.0-or-later; Qt is LGPL-3.0, linked
dynamically, built unchanged from Debian's qt6-base $qt_source; the GCC runtime is GPL-3.0
with the GCC Runtime Library Exception 3.1, from Debian's $gcc_source $gcc_version;
winpthreads is under MIT-style terms, from Debian's $mingw_source $mingw_version. Debian's
source packages of these versions stay available at https://snapshot.debian.org/.
NOTICE
} >"$licenses/README.txt"

# What the installer puts down is the list in the tree: nothing missing, nothing more.
expected=$(grep -v '^uninstall\.exe$' "$here/windows/installed-files.txt")
actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    echo "The game's files differ from windows/installed-files.txt:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    exit 1
fi

chmod -R u=rwX,go=rX "$stage" "$symbols"
find "$stage" "$symbols" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The lists of what to install and what to remove, in one order, folder by folder.
nsis_path() { sed 's/\$/$$/g; s|/|\\|g' <<<"$1"; }
size=$(find "$stage" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%d", (s + 1023) / 1024 }')
{
    echo '!macro InstallFiles'
    while read -r dir; do
        echo "    SetOutPath \"\$INSTDIR${dir:+\\$(nsis_path "$dir")}\""
        while read -r file; do
            echo "    File \"$(sed 's/\$/$$/g' <<<"$stage/$file")\""
        done < <(cd "$stage" && find "./$dir" -maxdepth 1 -type f | sed 's|^\./||; s|^/||' | LC_ALL=C sort)
    done < <(cd "$stage" && find . -type d | sed 's|^\.||; s|^/||' | LC_ALL=C sort)
    echo '    SetOutPath "$INSTDIR"'
    echo '!macroend'
    echo '!macro RemoveFiles'
    while read -r file; do
        echo "    Delete \"\$INSTDIR\\$(nsis_path "$file")\""
    done <<<"$actual"
    while read -r dir; do
        echo "    RMDir \"\$INSTDIR\\$(nsis_path "$dir")\""
    done < <(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
    echo '!macroend'
} >"$work/files.nsh"

# The welcome page's picture goes in as a file, which NSIS stores with its time: the same
# time as every other file's.
cp "$picture" "$work/installer.bmp"
touch -d "@$SOURCE_DATE_EPOCH" "$work/installer.bmp"
setup=$out/$name-setup.exe
zip=$out/$name-windows-x64.zip
dbgsym=$out/$name-windows-x64-dbgsym.zip
rm -f "$setup" "$zip" "$dbgsym"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DOUTFILE="$setup" -DICON="$ico" -DPICTURE="$work/installer.bmp" \
    -DLICENSE="$here/LICENSES/GPL-3.0-or-later.txt" -DSIZE_KB="$size" -DFILES="$work/files.nsh" \
    "$here/windows/rilvo.nsi"
python3 "$here/windows/zipdir.py" "$zip" "$stage"
python3 "$here/windows/zipdir.py" "$dbgsym" "$symbols"
echo "The game for Windows: $(du -sb "$deploy" | cut -f1) bytes as built, $((size * 1024)) stripped"
for file in "$setup" "$zip" "$dbgsym"; do
    echo "$(basename "$file"): $(stat -c %s "$file") bytes, sha256 $(sha256sum <"$file" | cut -c1-16)"
done
