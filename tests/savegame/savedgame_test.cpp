// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rawfile.h"
#include "samplegame.h"
#include "savedgame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <limits>
#include <optional>

namespace {

// GoogleTest builds a new fixture for each test, so each gets an empty folder of its own, removed
// with the fixture. Tests can therefore reuse names such as game.rilv.
class SavedGameFile : public testing::Test
{
protected:
    // Only joins the names; nothing is created or checked on the disk.
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SavedGameFile, RoundTripsEveryField)
{
    SavedGame g = sampleGame();
    // These values differ from the sample's 1:59, level 1 and kind 4, so a field that was dropped
    // or filled from elsewhere would show. Level 123456 is 01E240 in hexadecimal and needs three
    // bytes, so losing the higher ones would show too.
    g.minutes = 0;
    g.seconds = 7;
    g.level = 123456;
    g.nextKind = pkEmpty;
    QString why;
    ASSERT_TRUE(writeSavedGame(path("game.rilv"), g, &why)) << why.toStdString();
    EXPECT_EQ(QFileInfo(path("game.rilv")).size(), 336);
    const auto back = readSavedGame(path("game.rilv"), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(*back, g);
}

TEST_F(SavedGameFile, SavingOverALongerFileLeavesExactly336Bytes)
{
    // Far longer than a game, so any tail of the old file that survived would make the comparison
    // below fail.
    ASSERT_TRUE(writeRaw(path("old.rilv"), QByteArray(5000, 'x')));
    QString why;
    ASSERT_TRUE(writeSavedGame(path("old.rilv"), sampleGame(), &why));
    EXPECT_EQ(readAll(path("old.rilv")), encodeSavedGame(sampleGame()));
}

#ifndef Q_OS_WIN // umask and mode bits are POSIX's
// A save over an earlier file keeps that file's permission bits, whatever the umask; a new
// file gets the bits that the umask leaves, as other programs' new files do.
TEST_F(SavedGameFile, ReplacingKeepsTheOldFilesModeAndANewFileTakesTheUmasks)
{
    // For an existing file the expected mode equals the old one; for a new file it is 0666 without
    // the umask's bits: 0644 under 022 and 0600 under 077. The 0640 and 0666 rows pair a mode with
    // a umask that would cut it, so applying the umask to a replaced file fails there.
    struct Case {
        const char *name;
        std::optional<mode_t> old; // none: no file there yet
        mode_t umask, expected;
    } const cases[] = {
        {"private", 0600, 022, 0600},
        {"group may read", 0640, 077, 0640},
        {"everybody may write", 0666, 022, 0666},
        {"read-only", 0444, 022, 0444},
        {"new", std::nullopt, 022, 0644},
        {"new under a private umask", std::nullopt, 077, 0600},
    };
    for (const Case &c : cases) {
        const QString name = path(QString::fromLatin1(c.name) + ".rilv");
        const QByteArray file = QFile::encodeName(name);
        if (c.old) {
            ASSERT_TRUE(writeRaw(name, "an earlier save"));
            // Comes after the write, because a file already at 0444 could not be opened for
            // writing by an ordinary user. chmod also ignores the umask, so the starting mode is
            // exact.
            ASSERT_EQ(chmod(file.constData(), *c.old), 0);
        }
        // The umask belongs to the whole process. It is put back before the assertion on `saved`,
        // which leaves the test on failure and would otherwise pass the changed umask on to later
        // tests.
        const mode_t before = umask(c.umask);
        QString why;
        const bool saved = writeSavedGame(name, sampleGame(), &why);
        umask(before);
        ASSERT_TRUE(saved) << c.name << ": " << why.toStdString();
        struct stat st {};
        ASSERT_EQ(stat(file.constData(), &st), 0);
        // The mask drops the file type from st_mode and keeps the permission, set-id and sticky
        // bits.
        EXPECT_EQ(st.st_mode & 07777, c.expected) << c.name << std::oct << ": " << (st.st_mode & 07777);
        EXPECT_EQ(readAll(name), encodeSavedGame(sampleGame())) << c.name;
    }
}
#endif

// The same bytes on every system, so that a game saved on one loads on another: no text
// mode may turn 0A into 0D 0A or stop a read at 1A.
TEST_F(SavedGameFile, HoldsTheBytesThatAnAmd64BuildWroteAndLoadsThem)
{
    const QByteArray fixture = readAll(QStringLiteral(RILVO_FIXTURES "/sample-amd64.rilv"));
    // Also catches an absent fixture, for which readAll gives the nine bytes of "<missing>".
    ASSERT_EQ(fixture.size(), 336);
    QString why;
    ASSERT_TRUE(writeSavedGame(path("game.rilv"), sampleGame(), &why)) << why.toStdString();
    EXPECT_EQ(readAll(path("game.rilv")), fixture);
    // Loads the fixture itself and not the copy just written, so reading is checked independently
    // of writing.
    const auto back = readSavedGame(QStringLiteral(RILVO_FIXTURES "/sample-amd64.rilv"), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_TRUE(*back == sampleGame());
}

TEST_F(SavedGameFile, KeepsBytesThatLookLikeLineEndsAndTheEndOfAText)
{
    SavedGame g = sampleGame();
    g.seconds = 26; // 1A
    g.level = 10;   // 0A
    g.kinds[3][4] = pkVertical; // 01, among the FF of empty squares
    QString why;
    ASSERT_TRUE(writeSavedGame(path("game.rilv"), g, &why)) << why.toStdString();
    const QByteArray bytes = readAll(path("game.rilv"));
    // The level holds the only 0A in this game, so a text mode that expanded it would give 337
    // bytes.
    ASSERT_EQ(bytes.size(), 336);
    EXPECT_EQ(bytes.mid(4, 8), QByteArray::fromHex("1a0000000a000000"));
    const auto back = readSavedGame(path("game.rilv"), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_TRUE(*back == g);
}

TEST_F(SavedGameFile, LoadsAFileLongerThanAGameFromItsFirst336Bytes)
{
    // 436 bytes in all. Only a file that is too short is refused for its size; what follows the
    // first 336 bytes is not looked at.
    ASSERT_TRUE(writeRaw(path("long.rilv"), encodeSavedGame(sampleGame()) + QByteArray(100, '\x07')));
    QString why;
    const auto back = readSavedGame(path("long.rilv"), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(*back, sampleGame());
}

TEST_F(SavedGameFile, OpensNamesWithCyrillicLetters)
{
    // Letters outside Latin stand in both the folder's and the file's name. If the folder were not
    // made, the save below would fail.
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

// Saving does not make the folders of its path, so "nowhere" must not appear either.
TEST_F(SavedGameFile, SavingIntoAMissingFolderFailsAndCreatesNothing)
{
    QString why;
    EXPECT_FALSE(writeSavedGame(path("nowhere/game.rilv"), sampleGame(), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("не существует"))) << why.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

#ifndef Q_OS_WIN // fork and setrlimit are POSIX's
// Root ignores permission bits, so a file-size limit makes the disk refuse the write.
TEST_F(SavedGameFile, AFailedWriteLeavesTheOldFileAndNoStrayFile)
{
    const QByteArray old(100, 'o');
    ASSERT_TRUE(writeRaw(path("game.rilv"), old));

    // The limit and the ignored signal are set in a child process, so they cannot affect the other
    // tests. The child reports only through its exit status.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // By default SIGXFSZ kills a process that writes past the limit. Ignored, it lets the
        // write fail with an error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit lies between the old file's 100 bytes and a game's 336, so the save starts to
        // write and then runs out of room.
        const rlimit limit{200, 200};
        setrlimit(RLIMIT_FSIZE, &limit);
        QString why;
        const bool saved = writeSavedGame(path("game.rilv"), sampleGame(), &why);
        // _exit skips destructors and the flushing of inherited buffers, so the child neither
        // removes the temporary folder that the parent still checks nor prints the test output
        // twice.
        _exit(saved ? 1 : why.isEmpty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as saved, 2: no reason given";
    EXPECT_EQ(readAll(path("game.rilv")), old);
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"game.rilv"});
}
#endif

} // namespace
