// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamecodec.h"

#include "clock.h"

#include <limits>

namespace {

// Turns a SavedGame into a fixed run of bytes and back, and checks it on the way back only.
// encodeGame writes the header fields and then the grid; decodeGame picks up the same fields by
// index through fieldAt, so the order must change in both together. The decoded values then pass
// through validate, where an empty string means that nothing is wrong.
std::int32_t fieldAt(const unsigned char *bytes, int index)
{
    const unsigned char *p = bytes + sizeof(std::int32_t) * std::size_t(index);
    // Each byte is widened to unsigned before its shift, so a high top byte never lands in an
    // int's sign bit. Bytes 2C 01 00 00 give 44 + 1 * 256 = 300, and four FF give -1.
    const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                            | std::uint32_t(p[3]) << 24;
    return std::int32_t(u); // two's complement, as C++20 defines the conversion
}

std::string str(std::int64_t n)
{
    return std::to_string(n);
}

std::string outOfRange(const std::string &what, std::int32_t value, const std::string &allowed)
{
    return "Неверное значение в файле: " + what + " = " + str(value) + " (допустимо: " + allowed + ").";
}

// Takes indexes from 0 and prints them from 1: square(0, 9) is row 1, column 10.
std::string square(int row, int column)
{
    return "клетка (ряд " + str(row + 1) + ", столбец " + str(column + 1) + ")";
}

// Column 0 must hold exactly one `piece` and nothing else; likewise column 9.
std::string checkEndColumn(const SavedGame &g, int column, std::int32_t piece, const std::string &name)
{
    int found = 0;
    for (int r = 0; r < kRows; ++r) {
        const std::int32_t kind = g.kinds[r][column];
        if (kind == piece)
            ++found;
        else if (kind != pkEmpty)
            return outOfRange(square(r, column), kind, "в этом столбце только " + name + " или пусто");
    }
    // Reached only when the column holds nothing but `piece` and empty squares, so the count alone
    // decides: none fails, and so do two.
    if (found != 1)
        return "Неверное поле в файле: " + name + " должен стоять ровно в одном ряду, а не в " + str(found) + ".";
    return {};
}

// Stops at the first fault and returns its message, or an empty string if there is none.
std::string validate(const SavedGame &g)
{
    if (g.minutes < 0 || g.minutes > kLevelMinutes)
        return outOfRange("минуты", g.minutes, "от 0 до " + str(kLevelMinutes));
    if (g.seconds < 0 || g.seconds >= kSecondsPerMinute)
        return outOfRange("секунды", g.seconds, "от 0 до " + str(kSecondsPerMinute - 1));
    // Both parts are within their own ranges by now, so the product stays small. Their sum can
    // still be too long: kLevelMinutes with 0 seconds passes, with 1 second it fails.
    if (g.minutes * kSecondsPerMinute + g.seconds > kLevelMinutes * kSecondsPerMinute)
        return "Неверное значение в файле: на часах " + str(g.minutes) + ":" + clockText(g.seconds) + ", а больше "
               + str(kLevelMinutes) + ":00 не бывает.";
    if (g.level < 1)
        return outOfRange("уровень", g.level, "от 1 до " + str(std::numeric_limits<std::int32_t>::max()));
    const std::string conduits = "от -1 до " + str(kConduitKinds - 1);
    if (g.nextKind < pkEmpty || g.nextKind >= kConduitKinds)
        return outOfRange("предложенная труба", g.nextKind, conduits);
    if (std::string why = checkEndColumn(g, 0, pkSource, "кран"); !why.empty())
        return why;
    if (std::string why = checkEndColumn(g, kColumns - 1, pkDrain, "бак"); !why.empty())
        return why;
    for (int r = 0; r < kRows; ++r)
        for (int c = 1; c < kColumns - 1; ++c)
            if (g.kinds[r][c] < pkEmpty || g.kinds[r][c] >= kConduitKinds)
                return outOfRange(square(r, c), g.kinds[r][c], conduits);
    return {};
}

} // namespace

SavedGameBytes encodeGame(const SavedGame &game)
{
    SavedGameBytes bytes{};
    unsigned char *out = bytes.data();
    // Moves `out` on by four bytes a call, so the order of the calls is the file's layout. 300 is
    // written as 2C 01 00 00.
    auto put = [&out](std::int32_t value) {
        const auto u = std::uint32_t(value);
        for (int shift = 0; shift < 32; shift += 8)
            *out++ = static_cast<unsigned char>(u >> shift);
    };
    put(game.minutes);
    put(game.seconds);
    put(game.level);
    put(game.nextKind);
    for (const auto &row : game.kinds)
        for (std::int32_t kind : row)
            put(kind);
    return bytes;
}

std::optional<SavedGame> decodeGame(const unsigned char *bytes, std::size_t size, std::string *why)
{
    // fieldAt checks no bounds, so this test must come before the first read.
    if (size < kSavedGameBytes) {
        *why = "Файл слишком короткий: " + str(std::int64_t(size)) + " байт вместо " + str(kSavedGameBytes)
               + ". Это не сохранённая игра или файл повреждён.";
        return std::nullopt;
    }
    SavedGame g;
    g.minutes = fieldAt(bytes, 0);
    g.seconds = fieldAt(bytes, 1);
    g.level = fieldAt(bytes, 2);
    g.nextKind = fieldAt(bytes, 3);
    // Square (r, c) is field 4 + r * 10 + c: row 2, column 3 is field 27, at byte 108.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            g.kinds[r][c] = fieldAt(bytes, kSavedGameHeaderFields + r * kColumns + c);
    *why = validate(g);
    if (!why->empty())
        return std::nullopt;
    return g;
}
