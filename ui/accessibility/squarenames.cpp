// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "squarenames.h"

#include "gamestate.h"

#include <QCoreApplication>

// The words stay in lower case because squareName and offeredName set them after a colon. The
// translation is looked up at each call, so no text of an earlier language is kept.
QString pieceName(std::int32_t kind)
{
    switch (kind) {
    case pkHorizontal: return QCoreApplication::translate("SquareNames", "горизонтальная труба");
    case pkVertical: return QCoreApplication::translate("SquareNames", "вертикальная труба");
    case pkCornerWN: return QCoreApplication::translate("SquareNames", "колено слева и сверху");
    case pkCornerWS: return QCoreApplication::translate("SquareNames", "колено слева и снизу");
    case pkCornerNE: return QCoreApplication::translate("SquareNames", "колено сверху и справа");
    case pkCornerES: return QCoreApplication::translate("SquareNames", "колено справа и снизу");
    case pkSource: return QCoreApplication::translate("SquareNames", "кран");
    case pkDrain: return QCoreApplication::translate("SquareNames", "бак");
    default: return QCoreApplication::translate("SquareNames", "пусто");
    }
}

QString squareName(int row, int column, std::int32_t kind, bool water)
{
    // Each arg fills the lowest-numbered marker left, so row, column and piece must keep this
    // order: row 0, column 1 with the tap gives "Ряд 1, столбец 2: кран".
    QString name = QCoreApplication::translate("SquareNames", "Ряд %1, столбец %2: %3").arg(row + 1).arg(column + 1).arg(pieceName(kind));
    if (water)
        name += QCoreApplication::translate("SquareNames", ", с водой");
    return name;
}

QString offeredName(std::int32_t kind)
{
    // Checked before pieceName, which would read a negative kind as "пусто" instead of saying that
    // no pipe is offered.
    if (kind < 0 || kind >= kConduitKinds)
        return QCoreApplication::translate("SquareNames", "Следующей трубы нет");
    return QCoreApplication::translate("SquareNames", "Следующая труба: %1").arg(pieceName(kind));
}

QString timeLeftName(std::int32_t minutes, std::int32_t seconds)
{
    // Only the seconds are padded: 1 and 5 give "1:05". Nothing is carried over, so 0 and 75 would
    // give "0:75".
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

QString clockName(std::int32_t minutes, std::int32_t seconds)
{
    return QCoreApplication::translate("SquareNames", "Время %1").arg(timeLeftName(minutes, seconds));
}
