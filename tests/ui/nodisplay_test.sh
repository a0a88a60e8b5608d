#!/usr/bin/env bash
# Started outside a graphical session, the game says so in one line and exits with 1, both
# with no display named and with one that cannot be reached: nodisplay_test.sh RILVO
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
echo "2 passed, 0 failed"
