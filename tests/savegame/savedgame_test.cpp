// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakewindow.h"
#include "rawfile.h"
#include "samplegame.h"
#include "savedgame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <limits>

namespace {

using Log = std::vector<std::string>;

bool sameGame(const SavedGame &a, const SavedGame &b)
{
    return encodeSavedGame(a) == encodeSavedGame(b);
}

TEST(SavedGameFormat, WritesLittleEndianFieldsInTheFixedOrder)
{
    const QByteArray bytes = encodeSavedGame(sampleGame());
    ASSERT_EQ(bytes.size(), 336);
    EXPECT_EQ(bytes.first(16).toHex(' '), "01 00 00 00 3b 00 00 00 01 00 00 00 04 00 00 00");
    EXPECT_EQ(bytes.mid(16, 4).toHex(), "ffffffff"); // square (0, 0) is empty
    EXPECT_EQ(bytes.mid(16 + 40 * 2, 4).toHex(), "06000000"); // the tap, row 2 column 0
    EXPECT_EQ(bytes.mid(16 + 40 * 5 + 36, 4).toHex(), "07000000"); // the tank, row 5 column 9
    EXPECT_EQ(bytes.mid(16 + 40 * 1 + 4, 4).toHex(), "00000000"); // row 1 column 1
    EXPECT_EQ(bytes.mid(332, 4).toHex(), "ffffffff"); // square (7, 9)
}

TEST(SavedGameFormat, KeepsBytesThatLookLikeLineEnds)
{
    SavedGame g = sampleGame();
    g.seconds = 26;
    g.level = 10;
    const QByteArray bytes = encodeSavedGame(g);
    EXPECT_EQ(bytes.mid(4, 8).toHex(' '), "1a 00 00 00 0a 00 00 00");
    QString why;
    const auto back = decodeSavedGame(bytes, &why);
    ASSERT_TRUE(back) << why.toStdString();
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
    QString why;
    EXPECT_FALSE(decodeSavedGame(encodeSavedGame(g), &why));
    EXPECT_FALSE(why.isEmpty());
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

TEST(SavedGameFormat, RefusesFilesShorterThanAGame)
{
    const QByteArray whole = encodeSavedGame(sampleGame());
    for (int size : {0, 14, 335}) {
        QString why;
        EXPECT_FALSE(decodeSavedGame(whole.first(size), &why)) << size;
        EXPECT_TRUE(why.contains(QString::number(size))) << why.toStdString();
    }
}

TEST(SavedGameFormat, AcceptsEveryValueARunningGameCanHold)
{
    SavedGame g = sampleGame();
    // The highest level is one that winning keeps a game at, so it must load as well.
    for (auto [m, s] : {std::pair{2, 0}, {0, 0}, {0, 59}, {1, 0}}) {
        g.minutes = m;
        g.seconds = s;
        g.level = kMax;
        g.nextKind = pkEmpty;
        QString why;
        EXPECT_TRUE(decodeSavedGame(encodeSavedGame(g), &why)) << why.toStdString();
    }
}

class SavedGameFile : public testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SavedGameFile, RoundTripsEveryField)
{
    SavedGame g = sampleGame();
    g.minutes = 0;
    g.seconds = 7;
    g.level = 123456;
    g.nextKind = pkEmpty;
    QString why;
    ASSERT_TRUE(writeSavedGame(path("game.rilv"), g, &why)) << why.toStdString();
    EXPECT_EQ(QFileInfo(path("game.rilv")).size(), 336);
    const auto back = readSavedGame(path("game.rilv"), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_TRUE(sameGame(*back, g));
}

TEST_F(SavedGameFile, SavingOverALongerFileLeavesExactly336Bytes)
{
    writeRaw(path("old.rilv"), QByteArray(5000, 'x'));
    QString why;
    ASSERT_TRUE(writeSavedGame(path("old.rilv"), sampleGame(), &why));
    EXPECT_EQ(readAll(path("old.rilv")), encodeSavedGame(sampleGame()));
}

TEST_F(SavedGameFile, LoadsAFileLongerThanAGameFromItsFirst336Bytes)
{
    writeRaw(path("long.rilv"), encodeSavedGame(sampleGame()) + QByteArray(100, '\x07'));
    QString why;
    const auto back = readSavedGame(path("long.rilv"), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_TRUE(sameGame(*back, sampleGame()));
}

TEST_F(SavedGameFile, OpensNamesWithCyrillicLetters)
{
    QDir(dir.path()).mkdir(QStringLiteral("игры"));
    const QString name = path(QStringLiteral("игры/сохранение.rilv"));
    QString why;
    ASSERT_TRUE(writeSavedGame(name, sampleGame(), &why)) << why.toStdString();
    EXPECT_TRUE(readSavedGame(name, &why));
}

TEST_F(SavedGameFile, ExplainsWhyAFileCannotBeRead)
{
    QString why;
    EXPECT_FALSE(readSavedGame(path("missing.rilv"), &why));
    EXPECT_EQ(why, QStringLiteral("Файл не найден."));
    EXPECT_FALSE(readSavedGame(dir.path(), &why));
    EXPECT_EQ(why, QStringLiteral("Это папка, а не файл."));
}

TEST_F(SavedGameFile, SavingIntoAMissingFolderFailsAndCreatesNothing)
{
    QString why;
    EXPECT_FALSE(writeSavedGame(path("nowhere/game.rilv"), sampleGame(), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("не существует"))) << why.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Root ignores permission bits, so a file-size limit makes the disk refuse the write.
TEST_F(SavedGameFile, AFailedWriteLeavesTheOldFileAndNoStrayFile)
{
    const QByteArray old(100, 'o');
    writeRaw(path("game.rilv"), old);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{200, 200};
        setrlimit(RLIMIT_FSIZE, &limit);
        QString why;
        const bool saved = writeSavedGame(path("game.rilv"), sampleGame(), &why);
        _exit(saved ? 1 : why.isEmpty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as saved, 2: no reason given";
    EXPECT_EQ(readAll(path("game.rilv")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"game.rilv"});
}

class LoadedGame : public testing::Test
{
protected:
    void SetUp() override { resetGameState(); }
    FakeWindow w;
};

TEST_F(LoadedGame, BecomesTheRunningGameAndStartsTheClockLast)
{
    wantNewPiece = true;
    board[3][3].heading = hdNorth;
    startLoadedGame(w, sampleGame());
    EXPECT_EQ(w.log, (Log{"interval 900", "repaint", "enable FileSaveAs1", "enable OpeningWater",
                          "start"}));
    EXPECT_TRUE(sameGame(currentGame(), sampleGame()));
    EXPECT_TRUE(wantNewPiece);
    EXPECT_EQ(board[3][3].heading, hdNorth);
    EXPECT_EQ(w.labMin, "00"); // the labels wait for the first tick
}

TEST_F(LoadedGame, TicksAtTheSpeedOfItsLevel)
{
    SavedGame g = sampleGame();
    for (auto [lvl, interval] : {std::pair{1, 900}, {9, 100}, {10, 1}, {11, 1}}) {
        g.level = lvl;
        startLoadedGame(w, g);
        EXPECT_EQ(w.interval, interval) << lvl;
    }
}

} // namespace
