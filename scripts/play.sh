#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and playing need, builds Rilvo and starts it: ./scripts/play.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh" play
# The game alone: no tests, benchmarks or package, which need what the tests install.
cmake -S "$here" -B "$here/build" -DBUILD_TESTING=OFF -DRILVO_BENCHMARKS=OFF -DRILVO_PACKAGING=OFF
cmake --build "$here/build" --target rilvo -j"$(nproc)"
# Without a display the game itself says so in one line; a platform that needs none runs.
exec "$here/build/rilvo"
