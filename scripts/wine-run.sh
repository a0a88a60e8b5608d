#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program of the Windows build under wine as the tests need it; it is the build's
# CMAKE_CROSSCOMPILING_EMULATOR, so ctest and gtest_discover_tests start every test so:
#   wine-run.sh PROGRAM.exe ARGS...
#   wine-run.sh --prepare          only makes the prefix and starts its server
# RILVO_QT_WINDOWS names Qt for Windows (scripts/windows-qt.sh), whose DLLs the program loads.
# WINEPREFIX is made once, under a lock since tests start in parallel, and its server is
# kept running (wineserver -p) for the next program: scripts/windows-test.sh ends it.
set -euo pipefail
program=${1:?usage: $0 PROGRAM.exe ARGS...}
shift
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here needs them, and wineboot would ask to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
triplet=x86_64-w64-mingw32
qt=${RILVO_QT_WINDOWS:?RILVO_QT_WINDOWS must name Qt for Windows}
fonts="$WINEPREFIX/rilvo-fonts"

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -e "$WINEPREFIX/.rilvo-prefix-made" ]; then
        rm -rf "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1
        wineserver --wait
        # The offscreen platform on Windows reads fonts from one folder with FreeType: wine's
        # own Tahoma and MS Sans Serif, as on Windows, and DejaVu for what else is asked.
        mkdir -p "$fonts"
        ln -sf /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/"
        date -u +%FT%TZ >"$WINEPREFIX/.rilvo-prefix-made"
    fi
    wineserver -p
) 9>"$WINEPREFIX.lock"
[ "$program" != --prepare ] || exit 0

# The DLLs of Qt and of the compiler's runtime, found where the system's are.
gcc_dlls=$(dirname "$("$triplet-g++-posix" -print-file-name=libstdc++-6.dll)")
pthread_dlls=$(dirname "$("$triplet-g++-posix" -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$(winepath -w "$qt/bin");$(winepath -w "$gcc_dlls");$(winepath -w "$pthread_dlls")"
# Wine keeps the host's QT_ variables from a Windows program, and passes WINEQT_ ones as QT_.
for name in $(compgen -e); do
    if [[ "$name" == QT_* ]]; then export "WINE$name=${!name}"; fi
done
export WINEQT_QPA_FONTDIR=${WINEQT_QPA_FONTDIR:-$(winepath -w "$fonts")}

# A QtTest program writes its report through the console, which wine may cut short: it
# writes it to a file instead, which is shown when the program ends.
if grep -q -a -m 1 Qt6Test.dll "$program" && ! printf '%s\n' "$@" | grep -qx -e -o -e -functions -e -datatags; then
    report=$(mktemp "${TMPDIR:-/tmp}/rilvo-qtest.XXXXXX")
    trap 'rm -f "$report"' EXIT
    set +e
    wine "$program" "$@" -o "$(winepath -w "$report"),txt"
    status=$?
    set -e
    cat "$report"
    exit $status
fi
exec wine "$program" "$@"
