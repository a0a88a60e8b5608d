#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test, then again under AddressSanitizer and UndefinedBehaviorSanitizer
# (with clang, which also builds the fuzzer for a short run): ./scripts/test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh" play test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# In CI (CI=true) a warning of either compiler fails the build.
werror=OFF
[ -n "${CI:-}" ] && werror=ON

echo "== Tests"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRILVO_BENCHMARKS=ON \
    -DBUILD_TESTING=ON -DRILVO_PACKAGING=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror
cmake --build "$here/build" -j"$jobs"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs" --timeout 300

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$here" -B "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DRILVO_SANITIZE=ON -DRILVO_FUZZ=ON -DRILVO_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=$werror
cmake --build "$here/build-asan" -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$here/tests/lsan.supp"
ctest --test-dir "$here/build-asan" --output-on-failure -j"$jobs" --timeout 300
