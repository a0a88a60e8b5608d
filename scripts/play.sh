#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Rilvo and starts it: ./scripts/play.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build"
cmake --build "$here/build" --target rilvo -j"$(nproc)"
# Without a display the game itself says so in one line; a platform that needs none runs.
exec "$here/build/rilvo"
