// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "squarenames.h"

#include "gamestate.h"

// Builds the Russian phrases for pieces, squares, the next piece and the clock. The functions use
// only their arguments, so the same input gives the same text, which lets FieldGrid find changed
// squares by comparing names. The longer phrases are put together from pieceName and timeLeftName.
QString pieceName(std::int32_t kind)
{
    switch (kind) {
    case pkHorizontal: return QStringLiteral("горизонтальная труба");
    case pkVertical: return QStringLiteral("вертикальная труба");
    case pkCornerWN: return QStringLiteral("колено слева и сверху");
    case pkCornerWS: return QStringLiteral("колено слева и снизу");
    case pkCornerNE: return QStringLiteral("колено сверху и справа");
    case pkCornerES: return QStringLiteral("колено справа и снизу");
    case pkSource: return QStringLiteral("кран");
    case pkDrain: return QStringLiteral("бак");
    default: return QStringLiteral("пусто");
    }
}

QString squareName(int row, int column, std::int32_t kind, bool water)
{
    // Row 0, column 2, a drain with water gives "Ряд 1, столбец 3: бак, с водой".
    QString name = QStringLiteral("Ряд %1, столбец %2: %3").arg(row + 1).arg(column + 1).arg(pieceName(kind));
    if (water)
        name += QStringLiteral(", с водой");
    return name;
}

QString offeredName(std::int32_t kind)
{
    // Checked before pieceName, which would otherwise read an unknown code as an empty square.
    if (kind < 0 || kind >= kConduitKinds)
        return QStringLiteral("Следующей трубы нет");
    return QStringLiteral("Следующая труба: %1").arg(pieceName(kind));
}

QString timeLeftName(std::int32_t minutes, std::int32_t seconds)
{
    // Pads the seconds to two digits: 1 and 5 give "1:05".
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

QString clockName(std::int32_t minutes, std::int32_t seconds)
{
    return QStringLiteral("Время ") + timeLeftName(minutes, seconds);
}
