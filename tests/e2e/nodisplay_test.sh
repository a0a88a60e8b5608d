#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where Qt cannot start its platform, the game says why in one line and exits with 1:
# no display named, one that cannot be reached, a platform Qt does not have. A platform that
# needs no display runs without one: nodisplay_test.sh RILVO
set -uo pipefail
rilvo=$1
fail() { echo "FAIL: $*"; exit 1; }

check() {
    local what=$1 expected=$2 out code
    shift 2
    out=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" "$rilvo" 2>&1 </dev/null)
    code=$?
    [ "$code" = 1 ] || fail "$what: exit status $code, not 1: $out"
    [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "$what: more than one line: $out"
    [[ "$out" == *"$expected"* ]] || fail "$what: $out"
    echo "$what: $out"
}

check "no display" "DISPLAY и WAYLAND_DISPLAY не заданы" -u DISPLAY
# A display number no server listens on.
check "unreachable display" "дисплей недоступен (DISPLAY=:4711)" DISPLAY=:4711
check "unknown platform" "платформы «bogus», заданной в QT_QPA_PLATFORM, у Qt нет (есть: " DISPLAY=:0 QT_QPA_PLATFORM=bogus
check "unknown platform, no display" "платформы «bogus»" -u DISPLAY QT_QPA_PLATFORM=bogus

# Still running after a second, and ended by the timeout rather than by a fault of its own.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 1 "$rilvo" >/dev/null 2>&1 </dev/null || code=$?
[ "$code" = 124 ] || fail "offscreen without a display: exit status $code, not still running"
echo "offscreen without a display: runs"
echo "5 passed, 0 failed"
