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

Bytes encoded(const SavedGame &g)
{
    const SavedGameBytes b = encodeGame(g);
    return Bytes(b.begin(), b.end());
}

std::optional<SavedGame> decoded(const Bytes &b, std::string *why)
{
    return decodeGame(b.data(), b.size(), why);
}

// The four bytes at `offset`, as the file holds them.
Bytes at(const Bytes &b, std::size_t offset)
{
    return Bytes(b.begin() + offset, b.begin() + offset + 4);
}

TEST(SavedGameBytes, AreTheBytesThatAnAmd64BuildWrote)
{
    std::ifstream in(RILVO_FIXTURES "/sample-amd64.rilv", std::ios::binary);
    ASSERT_TRUE(in) << "no fixture";
    const Bytes fixture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(fixture.size(), kSavedGameBytes);

    EXPECT_EQ(encoded(sampleGame()), fixture);
    std::string why;
    const auto back = decoded(fixture, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_TRUE(sameGame(*back, sampleGame()));
    EXPECT_EQ(back->kinds[2][0], pkSource);
    EXPECT_EQ(back->kinds[5][9], pkDrain);
}

TEST(SavedGameBytes, AreLittleEndianFieldsInTheFixedOrder)
{
    const Bytes b = encoded(sampleGame());
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 16),
              (Bytes{1, 0, 0, 0, 59, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0}));
    const Bytes empty{0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(at(b, 16), empty); // square (0, 0)
    EXPECT_EQ(at(b, 16 + 40 * 2), (Bytes{6, 0, 0, 0})); // the tap, row 2 column 0
    EXPECT_EQ(at(b, 16 + 40 * 5 + 36), (Bytes{7, 0, 0, 0})); // the tank, row 5 column 9
    EXPECT_EQ(at(b, 16 + 40 * 1 + 4), (Bytes{0, 0, 0, 0})); // row 1 column 1
    EXPECT_EQ(at(b, 332), empty); // square (7, 9)
}

TEST(SavedGameBytes, KeepBytesThatLookLikeLineEnds)
{
    SavedGame g = sampleGame();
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

struct Damage {
    const char *name;
    std::function<void(SavedGame &)> change;
    friend void PrintTo(const Damage &d, std::ostream *os) { *os << d.name; }
};

class RejectedContent : public testing::TestWithParam<Damage>
{
};

TEST_P(RejectedContent, IsRefusedWithAReason)
{
    SavedGame g = sampleGame();
    GetParam().change(g);
    std::string why;
    EXPECT_FALSE(decoded(encoded(g), &why));
    EXPECT_FALSE(why.empty());
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Values, RejectedContent, testing::Values(
    Damage{"MinutesAbove2", [](SavedGame &g) { g.minutes = 3; }},
    Damage{"MinutesNegative", [](SavedGame &g) { g.minutes = -1; }},
    Damage{"SecondsAbove59", [](SavedGame &g) { g.seconds = 60; }},
    Damage{"SecondsNegative", [](SavedGame &g) { g.seconds = -1; }},
    Damage{"MoreThanTwoMinutes", [](SavedGame &g) { g.minutes = 2; g.seconds = 1; }},
    Damage{"HugeMinutes", [](SavedGame &g) { g.minutes = kMax; }},
    Damage{"LevelZero", [](SavedGame &g) { g.level = 0; }},
    Damage{"LevelNegative", [](SavedGame &g) { g.level = kMin; }},
    Damage{"OfferedTap", [](SavedGame &g) { g.nextKind = pkSource; }},
    Damage{"OfferedBelowEmpty", [](SavedGame &g) { g.nextKind = -2; }},
    Damage{"TwoTaps", [](SavedGame &g) { g.kinds[6][0] = pkSource; }},
    Damage{"NoTap", [](SavedGame &g) { g.kinds[2][0] = pkEmpty; }},
    Damage{"TapOutsideColumn0", [](SavedGame &g) { g.kinds[2][0] = pkEmpty; g.kinds[2][3] = pkSource; }},
    Damage{"ConduitInTheTapColumn", [](SavedGame &g) { g.kinds[0][0] = pkHorizontal; }},
    Damage{"NoTank", [](SavedGame &g) { g.kinds[5][9] = pkEmpty; }},
    Damage{"TwoTanks", [](SavedGame &g) { g.kinds[0][9] = pkDrain; }},
    Damage{"TankInThePlayersSquares", [](SavedGame &g) { g.kinds[4][4] = pkDrain; }},
    Damage{"KindBelowEmpty", [](SavedGame &g) { g.kinds[7][8] = -2; }},
    Damage{"KindFarOutOfRange", [](SavedGame &g) { g.kinds[0][1] = kMin; }}),
    [](const testing::TestParamInfo<Damage> &info) { return info.param.name; });

// The file's whole size is told, as a reader that stops at the first 336 bytes knows it.
TEST(SavedGameBytes, FewerThanAGameAreRefusedWithTheirCount)
{
    const Bytes whole = encoded(sampleGame());
    for (std::size_t size : {0, 14, 335}) {
        std::string why;
        EXPECT_FALSE(decodeGame(whole.data(), size, &why)) << size;
        EXPECT_EQ(why, "Файл слишком короткий: " + std::to_string(size)
                           + " байт вместо 336. Это не сохранённая игра или файл повреждён.");
    }
}

TEST(SavedGameBytes, HoldEveryValueARunningGameCanHold)
{
    SavedGame g = sampleGame();
    // The highest level is one that winning keeps a game at, so it must load as well.
    for (auto [m, s] : {std::pair{2, 0}, {0, 0}, {0, 59}, {1, 0}}) {
        g.minutes = m;
        g.seconds = s;
        g.level = kMax;
        g.nextKind = pkEmpty;
        std::string why;
        const auto back = decoded(encoded(g), &why);
        ASSERT_TRUE(back) << why;
        EXPECT_TRUE(sameGame(*back, g));
    }
}

} // namespace
