#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a few keys under Debian's Orca screen reader, on Xvfb with a private accessibility
# bus, and prints what Orca would say (its debug file): ./scripts/orca-check.sh [RILVO]
# Not part of the suite: Orca is a large install and speaks at its own pace.
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
rilvo=$(realpath "${1:-$here/build/rilvo}")
"$here/scripts/deps.sh" play test orca
exec /usr/bin/python3 -B "$here/tests/e2e/orca_check.py" "$rilvo"
