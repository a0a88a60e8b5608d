#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the widget and end-to-end tests again and again under a CPU load, to find the ones
# that fail only sometimes. Not a test of the suite: a tool, run by hand after test.sh.
#   ./scripts/flakes.sh [-n RUNS] [-c CPUS] [--asan] [-L LABEL] [-R REGEX]
# RUNS (5) runs of `ctest -L 'widget|e2e'` (or -L LABEL) in build-test/ (build-asan/ with --asan), all
# pinned with taskset to CPUS (a list as taskset takes it, 13-14 by default), beside
# stress-ng keeping twice as many CPU hogs busy on the same CPUs. Prints, for each test,
# its passes out of its runs; the logs stay in the folder it names. Exits 1 if any failed.
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
runs=5
cpus=13-14
build=build-test
label='widget|e2e'
select=()
while [ $# -gt 0 ]; do
    case "$1" in
    -n) runs=$2; shift ;;
    -c) cpus=$2; shift ;;
    --asan) build=build-asan ;;
    -L) label=$2; shift ;;
    -R) select+=(-R "$2"); shift ;;
    *) echo "usage: $0 [-n RUNS] [-c CPUS] [--asan] [-L LABEL] [-R REGEX]" >&2; exit 2 ;;
    esac
    shift
done
[ -f "$here/$build/CTestTestfile.cmake" ] || { echo "no $build/: run ./scripts/test.sh first" >&2; exit 2; }
"$here/scripts/deps.sh" test >/dev/null
# The number of CPUs in the list, as taskset reads it.
cores=$(taskset -c "$cpus" nproc)
cmake --build "$here/$build" -j"$(nproc)" >/dev/null

logs=$(mktemp -d /tmp/rilvo-flakes.XXXXXX)
taskset -c "$cpus" stress-ng --cpu $((2 * cores)) --timeout 0 --quiet &
load_pid=$!
trap 'kill "$load_pid" 2>/dev/null || true; wait "$load_pid" 2>/dev/null || true' EXIT
echo "$runs runs in $build/ on CPUs $cpus ($cores), beside $((2 * cores)) CPU hogs; logs in $logs"
for run in $(seq "$runs"); do
    start=$(date +%s)
    # The end-to-end tests keep there the screenshot of a failure.
    mkdir -p "$logs/shots-$run"
    RILVO_SHOTS="$logs/shots-$run" taskset -c "$cpus" ctest --test-dir "$here/$build" --output-on-failure \
        -j"$cores" -L "$label" "${select[@]}" >"$logs/run-$run.log" 2>&1 || true
    echo "run $run: $(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/run-$run.log"), $(($(date +%s) - start)) s"
done
# Each result line of ctest: "N/M Test #K: NAME .... Passed  1.23 sec", or Failed, Timeout...
cat "$logs"/run-*.log | awk '
    /Test +#[0-9]+: / {
        name = $0; sub(/.*Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
        runs[name]++
        if ($0 ~ / Passed +[0-9.]+ sec/) passes[name]++
        else failed = 1
    }
    END {
        for (name in runs) printf "%-32s %d/%d\n", name, passes[name], runs[name] | "sort"
        close("sort")
        exit failed
    }'
