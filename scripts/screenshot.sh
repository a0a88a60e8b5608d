#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Rilvo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes the README's pictures under Xvfb, docs/screenshot.png in Russian,
# docs/screenshot-en.png in English and docs/screenshot-dark.png in Russian on a dark GTK
# desktop: a laid path from the tap to the tank, with the water running through it:
# ./scripts/screenshot.sh
set -euo pipefail
source "$(dirname "$0")/lib/lib.sh"
# Xvfb, xdotool and the harness's Python come with the tests' packages.
"$here/scripts/deps.sh" play test
cmake -S "$here" -B "$here/build-test" -DBUILD_TESTING=ON >/dev/null
cmake --build "$here/build-test" --target rilvo rilvo_layout -j"${JOBS:-$(nproc)}" >/dev/null
for language in ru en; do
    out=docs/screenshot.png
    [ "$language" = ru ] || out=docs/screenshot-$language.png
    RILVO_LANGUAGE=$language RILVO_E2E_LAYOUT_PROBE="$here/build-test/tests/e2e/rilvo_layout" \
        /usr/bin/python3 -B "$here/tests/e2e/make_screenshot.py" "$here/build-test/rilvo" "$here/$out"
    echo "wrote $out"
done
RILVO_LANGUAGE=ru RILVO_E2E_LAYOUT_PROBE="$here/build-test/tests/e2e/rilvo_layout" \
    /usr/bin/python3 -B "$here/tests/e2e/make_screenshot.py" "$here/build-test/rilvo" "$here/docs/screenshot-dark.png" dark
echo "wrote docs/screenshot-dark.png"
