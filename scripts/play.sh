#!/usr/bin/env bash
# Installs what is missing, builds Rilvo and starts it: ./scripts/play.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build"
cmake --build "$here/build" --target rilvo -j"$(nproc)"
# Without a display the game itself says so in one line; a platform that needs none runs.
exec "$here/build/rilvo"
