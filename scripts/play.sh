#!/usr/bin/env bash
# Builds Rilvo and starts it: ./scripts/play.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRILVO_BENCHMARKS=OFF
cmake --build "$here/build" --target rilvo -j"$(nproc)"
exec "$here/build/rilvo"
