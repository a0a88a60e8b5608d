#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and playing need, builds Rilvo in build/ and starts it:
#   ./scripts/play.sh
# JOBS sets the parallel jobs (nproc).
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
"$here/scripts/deps.sh" play
# The preset play: the game and its installed files alone, no tests or benchmarks, which need
# what the tests install. `cmake --install build` then installs it.
cd "$here"
cmake --preset play
cmake --build --preset play -j"${JOBS:-$(nproc)}"
# Without a display the game itself says so in one line; a platform that needs none runs.
exec "$here/build/rilvo"
