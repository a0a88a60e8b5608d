// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "savedgame.h"

#include <cstdlib>

// Whatever the bytes, the reader must not crash, and what it accepts must be a game that a
// running game can hold and that writes back to the same 336 bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString why;
    const std::optional<SavedGame> game = decodeSavedGame(bytes, &why);
    if (!game) {
        if (why.isEmpty())
            std::abort();
        return 0;
    }
    const SavedGame &g = *game;
    bool ok = g.minutes >= 0 && g.seconds >= 0 && g.seconds < 60 && g.minutes * 60 + g.seconds <= 120
              && g.level >= 1 && g.nextKind >= -1 && g.nextKind <= 5;
    int taps = 0, tanks = 0;
    for (int r = 0; r < kRows; ++r) {
        taps += g.kinds[r][0] == pkSource;
        tanks += g.kinds[r][kColumns - 1] == pkDrain;
        ok = ok && (g.kinds[r][0] == pkSource || g.kinds[r][0] == pkEmpty)
             && (g.kinds[r][kColumns - 1] == pkDrain || g.kinds[r][kColumns - 1] == pkEmpty);
        for (int c = 1; c < kColumns - 1; ++c)
            ok = ok && g.kinds[r][c] >= -1 && g.kinds[r][c] <= 5;
    }
    ok = ok && taps == 1 && tanks == 1 && encodeSavedGame(g) == bytes.first(qsizetype(kSavedGameBytes));
    if (!ok)
        std::abort();
    return 0;
}
