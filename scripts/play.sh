#!/usr/bin/env bash
# Installs what is missing, builds Rilvo and starts it: ./scripts/play.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build"
cmake --build "$here/build" --target rilvo -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built build/rilvo; start it from a desktop session (no display here)." >&2
    exit 1
fi
exec "$here/build/rilvo"
