// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamecodec.h"

#include "clock.h"
#include "translatable.h"

#include <limits>
#include <utility>

namespace {

// Converts a saved game to and from its fixed byte layout and refuses bytes whose values break the
// game's limits. decodeGame checks the size, reads the fields through fieldAt and hands the filled
// structure to validate, which returns the first broken rule or nothing. Refusals are built as
// nested CodecReason values, which reasonText flattens into Russian. encodeGame writes the fields
// in the order decodeGame reads them, so the two must change together.
std::int32_t fieldAt(const unsigned char *bytes, int index)
{
    const unsigned char *p = bytes + sizeof(std::int32_t) * std::size_t(index);
    // Each byte is widened to unsigned before its shift, so a high byte of 0x80 or more does not
    // run into the sign of an int. The bytes FE FF FF FF give 0xFFFFFFFE, which becomes -2.
    const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                            | std::uint32_t(p[3]) << 24;
    return std::int32_t(u); // two's complement, as C++20 defines the conversion
}

// Marked as not translated, so the digits are used as they stand.
CodecReason number(std::int64_t n)
{
    return {std::to_string(n), false, {}};
}

CodecReason text(const char *source, std::vector<CodecReason> args = {})
{
    return {source, true, std::move(args)};
}

CodecReason outOfRange(CodecReason what, std::int32_t value, CodecReason allowed)
{
    return text(RILVO_TRANSLATE_NOOP("GameCodec", "Неверное значение в файле: %1 = %2 (допустимо: %3)."),
                {std::move(what), number(value), std::move(allowed)});
}

// Indexes count from 0, the message from 1: row 0, column 9 is shown as row 1, column 10.
CodecReason square(int row, int column)
{
    return text(RILVO_TRANSLATE_NOOP("GameCodec", "клетка (ряд %1, столбец %2)"), {number(row + 1), number(column + 1)});
}

CodecReason range(std::int64_t from, std::int64_t to)
{
    return text(RILVO_TRANSLATE_NOOP("GameCodec", "от %1 до %2"), {number(from), number(to)});
}

// Column 0 must hold exactly one `piece` and nothing else; likewise column 9.
std::optional<CodecReason> checkEndColumn(const SavedGame &g, int column, std::int32_t piece, const CodecReason &name)
{
    // A foreign piece is reported at once with its square; the count is judged only after the
    // whole column has passed, so it can be 0 or more than 1 there.
    int found = 0;
    for (int r = 0; r < kRows; ++r) {
        const std::int32_t kind = g.kinds[r][column];
        if (kind == piece)
            ++found;
        else if (kind != pkEmpty)
            return outOfRange(square(r, column), kind,
                              text(RILVO_TRANSLATE_NOOP("GameCodec", "в этом столбце только %1 или пусто"), {name}));
    }
    if (found != 1)
        return text(RILVO_TRANSLATE_NOOP("GameCodec", "Неверное поле в файле: %1 должен стоять ровно в одном ряду, а не в %2."),
                    {name, number(found)});
    return std::nullopt;
}

// The order matters: minutes and seconds are bounded one by one before they are combined, which
// keeps the sum below small.
std::optional<CodecReason> validate(const SavedGame &g)
{
    if (g.minutes < 0 || g.minutes > kLevelMinutes)
        return outOfRange(text(RILVO_TRANSLATE_NOOP("GameCodec", "минуты")), g.minutes, range(0, kLevelMinutes));
    if (g.seconds < 0 || g.seconds >= kSecondsPerMinute)
        return outOfRange(text(RILVO_TRANSLATE_NOOP("GameCodec", "секунды")), g.seconds, range(0, kSecondsPerMinute - 1));
    // After the two tests above, this catches only the full kLevelMinutes with seconds over 0.
    if (g.minutes * kSecondsPerMinute + g.seconds > kLevelMinutes * kSecondsPerMinute)
        return text(RILVO_TRANSLATE_NOOP("GameCodec", "Неверное значение в файле: на часах %1:%2, а больше %3:00 не бывает."),
                    {number(g.minutes), {clockText(g.seconds), false, {}}, number(kLevelMinutes)});
    // Any positive value fits, so the upper limit in the message is simply the largest the field
    // can hold.
    if (g.level < 1)
        return outOfRange(text(RILVO_TRANSLATE_NOOP("GameCodec", "уровень")), g.level,
                          range(1, std::numeric_limits<std::int32_t>::max()));
    // The -1 is what the player reads as the lower limit, while the tests compare with pkEmpty;
    // the two must agree.
    const CodecReason conduits = range(-1, kConduitKinds - 1);
    if (g.nextKind < pkEmpty || g.nextKind >= kConduitKinds)
        return outOfRange(text(RILVO_TRANSLATE_NOOP("GameCodec", "предложенная труба")), g.nextKind, conduits);
    if (auto why = checkEndColumn(g, 0, pkSource, text(RILVO_TRANSLATE_NOOP("GameCodec", "кран"))))
        return why;
    if (auto why = checkEndColumn(g, kColumns - 1, pkDrain, text(RILVO_TRANSLATE_NOOP("GameCodec", "бак"))))
        return why;
    // The first and last columns are left out, as checkEndColumn has already judged them by their
    // own rule.
    for (int r = 0; r < kRows; ++r)
        for (int c = 1; c < kColumns - 1; ++c)
            if (g.kinds[r][c] < pkEmpty || g.kinds[r][c] >= kConduitKinds)
                return outOfRange(square(r, c), g.kinds[r][c], conduits);
    return std::nullopt;
}

} // namespace

std::string reasonText(const CodecReason &reason)
{
    if (!reason.translated)
        return reason.text;
    // One pass, so that a place's text that holds a "%" is left as it is.
    std::string out;
    const std::string &t = reason.text;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A place is "%" and one digit from 1 to 9, so "%10" reads as %1 followed by a 0. A place
        // without a matching argument is copied unchanged.
        if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9'
            && std::size_t(t[i + 1] - '1') < reason.args.size()) {
            // An argument may be a reason with places of its own, so it is filled by recursion
            // before it is appended.
            out += reasonText(reason.args[std::size_t(t[i + 1] - '1')]);
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

SavedGameBytes encodeGame(const SavedGame &game)
{
    SavedGameBytes bytes{};
    unsigned char *out = bytes.data();
    auto put = [&out](std::int32_t value) {
        // As unsigned, a negative value keeps its bit pattern and shifts predictably: 258 is
        // written as 02 01 00 00, and -1 as four FF bytes.
        const auto u = std::uint32_t(value);
        for (int shift = 0; shift < 32; shift += 8)
            *out++ = static_cast<unsigned char>(u >> shift);
    };
    put(game.minutes);
    put(game.seconds);
    put(game.level);
    put(game.nextKind);
    // The 4 fields above and 80 squares fill the 336 bytes exactly. The pointer has no bounds
    // check, so another field needs a larger kSavedGameHeaderFields.
    for (const auto &row : game.kinds)
        for (std::int32_t kind : row)
            put(kind);
    return bytes;
}

std::optional<SavedGame> decodeGame(const unsigned char *bytes, std::size_t size, CodecReason *why)
{
    // This must come first, because fieldAt does not check its index against the size.
    if (size < kSavedGameBytes) {
        *why = text(RILVO_TRANSLATE_NOOP("GameCodec",
                                         "Файл слишком короткий: %1 байт вместо %2. Это не сохранённая игра или файл повреждён."),
                    {number(std::int64_t(size)), number(std::int64_t(kSavedGameBytes))});
        return std::nullopt;
    }
    SavedGame g;
    g.minutes = fieldAt(bytes, 0);
    g.seconds = fieldAt(bytes, 1);
    g.level = fieldAt(bytes, 2);
    g.nextKind = fieldAt(bytes, 3);
    // Row 2, column 3 is field 4 + 2 * 10 + 3 = 27, which starts at byte 108.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            g.kinds[r][c] = fieldAt(bytes, kSavedGameHeaderFields + r * kColumns + c);
    if (std::optional<CodecReason> invalid = validate(g)) {
        *why = std::move(*invalid);
        return std::nullopt;
    }
    // On success this overload leaves *why untouched; the one below empties it.
    return g;
}

std::optional<SavedGame> decodeGame(const unsigned char *bytes, std::size_t size, std::string *why)
{
    CodecReason reason;
    // The type of &reason selects the overload above, so this is no recursion.
    std::optional<SavedGame> game = decodeGame(bytes, size, &reason);
    *why = game ? std::string() : reasonText(reason);
    return game;
}
