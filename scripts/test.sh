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
source "$(dirname "$0")/lib/lib.sh"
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
compiler_cache
cd "$here"
# Each build is the preset of its name (CMakePresets.json): `cmake --preset test`, then
# `cmake --build --preset test` and `ctest --preset test`, as a developer may run them.
run_preset() {
    cmake --preset "$1" -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" "${cache_args[@]}"
    cmake --build --preset "$1" -j"$jobs"
    ctest --preset "$1" -j"$jobs" "${select[@]}"
}

heading "Tests"
run_preset test
took "Tests"
[ "$asan" != no ] || exit 0

# The sanitizers' settings and the leaks let be are the build's own: ctest reads them.
heading "Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
run_preset asan
took "Tests under the sanitizers"
