#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program of the Windows build under wine as the tests need it; it is the build's
# CMAKE_CROSSCOMPILING_EMULATOR, so ctest and gtest_discover_tests start every test so:
#   wine-run.sh PROGRAM.exe ARGS...
#   wine-run.sh --prepare          only makes the prefix and starts its server
# RILVO_QT_WINDOWS names Qt for Windows (scripts/windows-qt.sh), whose DLLs the program loads.
# WINEPREFIX is made once (tests/e2e/wine.py make), and its server is kept running
# (wineserver -p) for the next program: scripts/windows-build.sh ends it.
set -euo pipefail
program=${1:?usage: $0 PROGRAM.exe ARGS...}
shift
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/rilvo/wine}
# The settings and the maker of a prefix that every test under wine shares.
wine_py=$(dirname "$0")/../tests/e2e/wine.py
while IFS='=' read -r name value; do
    [ -n "${!name+set}" ] || export "$name=$value"
done < <(python3 -B "$wine_py" env)
triplet=x86_64-w64-mingw32
qt=${RILVO_QT_WINDOWS:?RILVO_QT_WINDOWS must name Qt for Windows}
fonts="$WINEPREFIX/rilvo-fonts"

[ -e "$WINEPREFIX/.rilvo-prefix-made" ] || python3 -B "$wine_py" make "$WINEPREFIX"
(
    flock 9
    # Fails, as it should, where the server runs already; the server that wine starts lives
    # on: it must not hold the lock.
    wineserver -p 9>&- >/dev/null 2>&1 || true
    # Wine's own services start with the first program and live as long as the server: they
    # must not hold the output of a test, whose reader (ctest, test discovery) would wait
    # for it to close.
    wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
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

# The first program that needs a desktop starts wine's explorer.exe for it, which inherits
# the program's output and lives on as long as any program of the prefix uses the desktop (the
# suite's other tests, run beside it): a reader of the output (ctest) would wait for it, up to
# the test's timeout, after the program has ended. So the program writes to files, which are
# shown as they grow until the program itself ends.
files=$(mktemp "${TMPDIR:-/tmp}/rilvo-wine.XXXXXX")
output=$files.out
errors=$files.err
report=$files.txt
trap 'rm -f "$files" "$output" "$errors" "$report"' EXIT
: >"$output"
: >"$errors"
run() {
    local followers=()
    # A program started with & would read /dev/null.
    exec 5<&0
    wine "$@" <&5 >"$output" 2>"$errors" &
    local pid=$!
    exec 5<&-
    tail -q -s 0.1 --pid=$pid -c +1 -f "$output" &
    followers+=($!)
    tail -q -s 0.1 --pid=$pid -c +1 -f "$errors" >&2 &
    followers+=($!)
    set +e
    wait $pid
    status=$?
    set -e
    wait "${followers[@]}"
}

# A QtTest program writes its report through the console, which wine may cut short: it
# writes it to a file instead, which is shown when the program ends.
if grep -q -a -m 1 Qt6Test.dll "$program" && ! printf '%s\n' "$@" | grep -qx -e -o -e -functions -e -datatags; then
    run "$program" "$@" -o "$(winepath -w "$report"),txt"
    cat "$report"
    exit $status
fi
run "$program" "$@"
exit $status
