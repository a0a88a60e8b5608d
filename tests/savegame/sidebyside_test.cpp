// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "savedgame.h"
#include "sidebyside.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

// Enough saves that each game's clean-up of strays meets the other's saves under way, at
// every step of them, many times over.
constexpr int kSaves = 1000;

// Two games saving the same file at once, as two players may: each clears the strays of
// killed saves before it saves, which must never take the file of the other's save under
// way, and each replaces the file while the other may have just put its own in place.
TEST(SideBySide, TwoGamesSavingOneFileNeverFailAndLeaveItWholeAndNoStrayFile)
{
    if (QStringLiteral(RILVO_SAVING_LOOP).isEmpty())
        GTEST_SKIP() << "no second process under this emulator";
    QTemporaryDir dir;
    const QString target = dir.filePath("game.rilv");
    QString why;
    ASSERT_TRUE(writeSavedGame(target, sampleGame(), &why)) << why.toStdString();

    std::array<QProcess, 2> games;
    for (int player = 1; player <= 2; ++player) {
        QProcess &game = games[player - 1];
        game.setProcessChannelMode(QProcess::SeparateChannels);
        game.start(QStringLiteral(RILVO_SAVING_LOOP),
                   {QDir::toNativeSeparators(target), QString::number(player), QString::number(kSaves)});
        ASSERT_TRUE(game.waitForStarted()) << game.errorString().toStdString();
        while (!game.canReadLine())
            ASSERT_TRUE(game.waitForReadyRead(30000)) << "game " << player << " never got ready";
        ASSERT_EQ(game.readLine().trimmed(), "ready");
    }
    // Started together, once both are running: written now, not when each is waited for.
    for (QProcess &game : games) {
        game.write("go\n");
        ASSERT_TRUE(game.waitForBytesWritten());
    }
    for (int player = 1; player <= 2; ++player) {
        QProcess &game = games[player - 1];
        ASSERT_TRUE(game.waitForFinished(50000)) << "game " << player << " did not finish its saves";
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "game " << player;
        EXPECT_EQ(game.exitCode(), 0) << "game " << player << ": " << game.readAllStandardError().toStdString();
    }

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"game.rilv"});
    const std::optional<SavedGame> last = readSavedGame(target, &why);
    ASSERT_TRUE(last) << why.toStdString();
    EXPECT_TRUE(*last == playersGame(1, kSaves - 1) || *last == playersGame(2, kSaves - 1))
        << testing::PrintToString(*last);
}

} // namespace
