#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the tests, installing what they need:
#   ./scripts/test.sh              every test in build-test/, then again under AddressSanitizer
#                                  and UndefinedBehaviorSanitizer in build-asan/ (with clang,
#                                  which also builds the fuzzer for a short run)
#   ./scripts/test.sh --fast       the unit and widget tests of build-test/ alone
#   ./scripts/test.sh -L e2e       a part, chosen as ctest chooses (-L LABEL, -R NAME, -LE ...),
#                                  in build-test/ alone; with --asan in build-asan/ too
# Labels: unit, widget, e2e, fuzz, packaging, lint. JOBS sets the parallel jobs (nproc).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
select=()
asan=yes
while [ $# -gt 0 ]; do
    case "$1" in
    --fast) select+=(-L 'unit|widget') ;;
    --asan) asan=always ;;
    *) select+=("$1") ;;
    esac
    shift
done
[ ${#select[@]} -eq 0 ] || [ "$asan" = always ] || asan=no

"$here/scripts/deps.sh" play test
export QT_QPA_PLATFORM=offscreen
# In CI (CI=true) a warning of either compiler fails the build.
werror=OFF
[ -n "${CI:-}" ] && werror=ON

echo "== Tests"
cmake -S "$here" -B "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRILVO_BENCHMARKS=ON \
    -DBUILD_TESTING=ON -DRILVO_PACKAGING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror
cmake --build "$here/build-test" -j"$jobs"
ctest --test-dir "$here/build-test" --output-on-failure -j"$jobs" --timeout 300 "${select[@]}"
[ "$asan" != no ] || exit 0

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$here" -B "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DRILVO_SANITIZE=ON -DRILVO_FUZZ=ON -DRILVO_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror
cmake --build "$here/build-asan" -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$here/tests/lsan.supp"
ctest --test-dir "$here/build-asan" --output-on-failure -j"$jobs" --timeout 300 "${select[@]}"
