// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The saved game's bytes, standard C++ only, so that these run on every architecture,
// big-endian ones included.

#include "gamecodec.h"
#include "samplegame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the encoder's fixed-size result into a vector, so that the tests can compare it with a
// file's bytes, slice it and print it on a mismatch.
Bytes encoded(const SavedGame &g)
{
    const SavedGameBytes b = encodeGame(g);
    return Bytes(b.begin(), b.end());
}

// Passes the vector's own length on, so the decoder judges the size that it is really given. An
// empty result means a refusal, with the reason left in `why`.
std::optional<SavedGame> decoded(const Bytes &b, std::string *why)
{
    return decodeGame(b.data(), b.size(), why);
}

// The four bytes at `offset`, as the file holds them.
Bytes at(const Bytes &b, std::size_t offset)
{
    // Nothing checks the range here: `offset` + 4 must not pass the vector's end, so 332 is the
    // last usable offset in a game of 336 bytes.
    return Bytes(b.begin() + offset, b.begin() + offset + 4);
}

// Checks both directions against a file kept on disk. A round trip alone would still pass if the
// encoder and the decoder changed their layout together; the fixture would not.
TEST(SavedGameBytes, AreTheBytesThatAnAmd64BuildWrote)
{
    // Binary mode matters on Windows, where a text stream turns 0D 0A into 0A and stops at 1A.
    std::ifstream in(RILVO_FIXTURES "/sample-amd64.rilv", std::ios::binary);
    ASSERT_TRUE(in) << "no fixture";
    const Bytes fixture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(fixture.size(), kSavedGameBytes);

    EXPECT_EQ(encoded(sampleGame()), fixture);
    std::string why;
    const auto back = decoded(fixture, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, sampleGame());
    // These two squares are spelled out because the comparison above only says that the file
    // agrees with sampleGame(): the tap belongs in row 2, column 0 and the tank in row 5, column
    // 9.
    EXPECT_EQ(back->kinds[2][0], pkSource);
    EXPECT_EQ(back->kinds[5][9], pkDrain);
}

// Pins the layout by offset: four fields of four bytes, then the squares row by row, ten to a row.
// Square (r, c) starts at 16 + 40 * r + 4 * c, so the last one, (7, 9), starts at 16 + 280 + 36 =
// 332 and ends the 336 bytes.
TEST(SavedGameBytes, AreLittleEndianFieldsInTheFixedOrder)
{
    const Bytes b = encoded(sampleGame());
    // Minutes 1, seconds 59, level 1 and offered kind 4, each with its lowest byte first. A
    // big-endian build that copied its integers straight from memory would fail here.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 16),
              (Bytes{1, 0, 0, 0, 59, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0}));
    // An empty square is -1, which is four FF bytes in two's complement.
    const Bytes empty{0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(at(b, 16), empty); // square (0, 0)
    EXPECT_EQ(at(b, 16 + 40 * 2), (Bytes{6, 0, 0, 0})); // the tap, row 2 column 0
    EXPECT_EQ(at(b, 16 + 40 * 5 + 36), (Bytes{7, 0, 0, 0})); // the tank, row 5 column 9
    // Kind 0 is a real conduit, so its zero bytes must stay distinct from the FF of an empty
    // square.
    EXPECT_EQ(at(b, 16 + 40 * 1 + 4), (Bytes{0, 0, 0, 0})); // row 1 column 1
    EXPECT_EQ(at(b, 332), empty); // square (7, 9)
}

TEST(SavedGameBytes, KeepBytesThatLookLikeLineEnds)
{
    SavedGame g = sampleGame();
    // 26 is 1A and 10 is 0A, the bytes that text modes treat as an end of file and a line end.
    // Both values are legal, since 1:26 is below 2:00, so the decoder has to accept them.
    g.seconds = 26;
    g.level = 10;
    const Bytes b = encoded(g);
    EXPECT_EQ(at(b, 4), (Bytes{0x1a, 0, 0, 0}));
    EXPECT_EQ(at(b, 8), (Bytes{0x0a, 0, 0, 0}));
    std::string why;
    const auto back = decoded(b, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->seconds, 26);
    EXPECT_EQ(back->level, 10);
}

// One way to spoil a valid game, with the exact message expected for it.
struct Damage {
    const char *name;
    std::function<void(SavedGame &)> change;
    std::string said; // the reason, as the player reads it
    // GoogleTest finds this by the argument's type and prints the case's name in its output
    // instead of the struct's raw bytes.
    friend void PrintTo(const Damage &d, std::ostream *os) { *os << d.name; }
};

class RejectedContent : public testing::TestWithParam<Damage>
{
};

TEST_P(RejectedContent, IsRefusedWithItsReason)
{
    // Each case starts from a valid game and spoils it, so the message can only come from that
    // change. The encoder has to write bad values as they are: were it to correct or refuse them,
    // the decoder would never meet them.
    SavedGame g = sampleGame();
    GetParam().change(g);
    std::string why;
    EXPECT_FALSE(decoded(encoded(g), &why));
    EXPECT_EQ(why, GetParam().said);
}

// The extremes show that the checks hold at the ends of the type. With minutes at kMax the message
// must be the one about the range of minutes, so that check has to come before any sum such as
// minutes * 60, which would overflow.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

const std::string kWrong = "Неверное значение в файле: ";
// Shared by the offered kind and the player's squares, which allow the same kinds. The tap, 6, and
// the tank, 7, lie just past the range and so are refused in both places.
const std::string kConduits = " (допустимо: от -1 до 5).";

// Rows and columns are counted from 1 in the messages, the tap's column first.
INSTANTIATE_TEST_SUITE_P(Values, RejectedContent, testing::Values(
    Damage{"MinutesAbove2", [](SavedGame &g) { g.minutes = 3; }, kWrong + "минуты = 3 (допустимо: от 0 до 2)."},
    Damage{"MinutesNegative", [](SavedGame &g) { g.minutes = -1; }, kWrong + "минуты = -1 (допустимо: от 0 до 2)."},
    Damage{"SecondsAbove59", [](SavedGame &g) { g.seconds = 60; }, kWrong + "секунды = 60 (допустимо: от 0 до 59)."},
    Damage{"SecondsNegative", [](SavedGame &g) { g.seconds = -1; }, kWrong + "секунды = -1 (допустимо: от 0 до 59)."},
    Damage{"MoreThanTwoMinutes", [](SavedGame &g) { g.minutes = 2; g.seconds = 1; },
           kWrong + "на часах 2:01, а больше 2:00 не бывает."},
    Damage{"MoreThanTwoMinutesByTen", [](SavedGame &g) { g.minutes = 2; g.seconds = 10; },
           kWrong + "на часах 2:10, а больше 2:00 не бывает."},
    Damage{"HugeMinutes", [](SavedGame &g) { g.minutes = kMax; },
           kWrong + "минуты = 2147483647 (допустимо: от 0 до 2)."},
    Damage{"LevelZero", [](SavedGame &g) { g.level = 0; }, kWrong + "уровень = 0 (допустимо: от 1 до 2147483647)."},
    Damage{"LevelNegative", [](SavedGame &g) { g.level = kMin; },
           kWrong + "уровень = -2147483648 (допустимо: от 1 до 2147483647)."},
    Damage{"OfferedTap", [](SavedGame &g) { g.nextKind = pkSource; }, kWrong + "предложенная труба = 6" + kConduits},
    Damage{"OfferedBelowEmpty", [](SavedGame &g) { g.nextKind = -2; }, kWrong + "предложенная труба = -2" + kConduits},
    Damage{"TwoTaps", [](SavedGame &g) { g.kinds[6][0] = pkSource; },
           "Неверное поле в файле: кран должен стоять ровно в одном ряду, а не в 2."},
    Damage{"NoTap", [](SavedGame &g) { g.kinds[2][0] = pkEmpty; },
           "Неверное поле в файле: кран должен стоять ровно в одном ряду, а не в 0."},
    Damage{"TapOutsideColumn0", [](SavedGame &g) { g.kinds[2][0] = pkEmpty; g.kinds[2][3] = pkSource; },
           "Неверное поле в файле: кран должен стоять ровно в одном ряду, а не в 0."},
    Damage{"ConduitInTheTapColumn", [](SavedGame &g) { g.kinds[0][0] = pkHorizontal; },
           kWrong + "клетка (ряд 1, столбец 1) = 0 (допустимо: в этом столбце только кран или пусто)."},
    Damage{"NoTank", [](SavedGame &g) { g.kinds[5][9] = pkEmpty; },
           "Неверное поле в файле: бак должен стоять ровно в одном ряду, а не в 0."},
    Damage{"TwoTanks", [](SavedGame &g) { g.kinds[0][9] = pkDrain; },
           "Неверное поле в файле: бак должен стоять ровно в одном ряду, а не в 2."},
    Damage{"ConduitInTheTankColumn", [](SavedGame &g) { g.kinds[7][9] = pkCornerES; },
           kWrong + "клетка (ряд 8, столбец 10) = 5 (допустимо: в этом столбце только бак или пусто)."},
    Damage{"TankInThePlayersSquares", [](SavedGame &g) { g.kinds[4][4] = pkDrain; },
           kWrong + "клетка (ряд 5, столбец 5) = 7" + kConduits},
    Damage{"KindBelowEmpty", [](SavedGame &g) { g.kinds[7][8] = -2; }, kWrong + "клетка (ряд 8, столбец 9) = -2" + kConduits},
    Damage{"KindFarOutOfRange", [](SavedGame &g) { g.kinds[0][1] = kMin; },
           kWrong + "клетка (ряд 1, столбец 2) = -2147483648" + kConduits}),
    [](const testing::TestParamInfo<Damage> &info) { return info.param.name; });

// A short file is refused with its size, in the player's words.
TEST(SavedGameBytes, FewerThanAGameAreRefusedWithTheirCount)
{
    const Bytes whole = encoded(sampleGame());
    // Nothing at all, a cut inside the fourth field (bytes 12 to 15), and one byte short of a
    // game. The buffer behind the pointer is always whole, so only the size passed in can cause
    // the refusal; that is why decodeGame is called directly and not through decoded().
    for (std::size_t size : {0, 14, 335}) {
        std::string why;
        EXPECT_FALSE(decodeGame(whole.data(), size, &why)) << size;
        EXPECT_EQ(why, "Файл слишком короткий: " + std::to_string(size)
                           + " байт вместо 336. Это не сохранённая игра или файл повреждён.");
    }
}

// The counterpart of the refusals above: values at the edges of the ranges must pass. 2:00 makes
// exactly 120 seconds, the most allowed, while 2:01 is refused.
TEST(SavedGameBytes, HoldEveryValueARunningGameCanHold)
{
    SavedGame g = sampleGame();
    // The highest level is one that winning keeps a game at, so it must load as well.
    for (auto [m, s] : {std::pair{2, 0}, {0, 0}, {0, 59}, {1, 0}}) {
        g.minutes = m;
        g.seconds = s;
        g.level = kMax;
        // -1 is the lowest offered kind that is accepted; -2 is refused above.
        g.nextKind = pkEmpty;
        std::string why;
        const auto back = decoded(encoded(g), &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(*back, g);
    }
}

} // namespace
