// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saved games against what Windows really does: devices and pipes known by their names,
// folders, files that another program holds or that are read-only, folders and files that
// the user may not touch, names past 260 characters and names in letters that no 8-bit code
// page holds with Latin ones.
#include "rawfile.h"
#include "samplegame.h"
#include "diskfile.h"
#include "savedgame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <windows.h>

namespace {

using testing::HasSubstr;

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Past the 260-character limit, the way Windows allows.
std::wstring longName(const QString &path)
{
    return L"\\\\?\\" + wide(QDir::cleanPath(path));
}

std::string saveReason(const QString &path)
{
    QString why;
    if (writeSavedGame(path, sampleGame(), &why))
        return "saved";
    return why.toStdString();
}

std::string loadReason(const QString &path)
{
    QString why;
    if (readSavedGame(path, &why))
        return "loaded";
    return why.toStdString();
}

// Holds a file open as another program does, sharing what it is told to.
struct Held {
    Held(const QString &path, DWORD share)
        : h(CreateFileW(longName(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~Held() { release(); }
    void release()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }
    HANDLE h;
};

class WindowsFiles : public testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // Every file in the folder, the hidden temporary ones too.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QTemporaryDir dir;
};

// A device's name stands for the device in any folder, with any extension and in any case;
// a save or a load there must neither reach the device nor make a file of that name.
TEST_F(WindowsFiles, DeviceNamesAreRefusedAndNothingIsMade)
{
    for (const char *name : {"CON", "con.txt", "NUL.rilv", "nul", "Aux.rilv", "PRN", "COM1", "com9.rilv", "LPT1.rilv",
                             "lpt9", "CONOUT$", "nul .rilv", "NUL.tar.gz"}) {
        EXPECT_EQ(saveReason(path(name)), "Это не обычный файл, а символьное устройство. Сохранять игру в него нельзя.")
            << name;
        EXPECT_EQ(loadReason(path(name)), "Это не обычный файл, а символьное устройство.") << name;
    }
    EXPECT_EQ(files(), QStringList{});
    // Names that only begin like a device's are plain files.
    for (const char *name : {"console.rilv", "nullable.rilv", "com10.rilv", "lpt.rilv", "aux-game.rilv", "cont.rilv"}) {
        EXPECT_EQ(saveReason(path(name)), "saved") << name;
        EXPECT_EQ(loadReason(path(name)), "loaded") << name;
    }
}

TEST(WindowsPipes, APipeIsRefusedAndNeverConnected)
{
    const QString name = QStringLiteral("\\\\.\\pipe\\rilvo-test-%1").arg(GetCurrentProcessId());
    // Without waiting: a pipe that a load reached would show its client below.
    const HANDLE server = CreateNamedPipeW(wide(name).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1,
                                           512, 512, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    for (const QString &given : {name, QDir::fromNativeSeparators(name)}) {
        EXPECT_EQ(loadReason(given), "Это не обычный файл, а именованный канал.") << given.toStdString();
        EXPECT_EQ(saveReason(given), "Это не обычный файл, а именованный канал. Сохранять игру в него нельзя.")
            << given.toStdString();
    }
    EXPECT_FALSE(ConnectNamedPipe(server, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PIPE_LISTENING));
    CloseHandle(server);
}

TEST_F(WindowsFiles, AFolderIsRefusedAndKeepsWhatItHolds)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("saves.rilv"));
    ASSERT_TRUE(writeRaw(path("saves.rilv/inside"), "kept"));
    EXPECT_EQ(saveReason(path("saves.rilv")), "Это папка, а не файл. Сохранять игру в него нельзя.");
    EXPECT_EQ(loadReason(path("saves.rilv")), "Это папка, а не файл.");
    EXPECT_EQ(readAll(path("saves.rilv/inside")), "kept");
    EXPECT_EQ(files(), QStringList{});
}

void setReadOnly(const QString &file, bool on)
{
    ASSERT_TRUE(SetFileAttributesW(longName(file).c_str(), on ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
}

// An earlier save that cannot be replaced stays whole, and no temporary file is left.
struct Refusal {
    const char *name;
    // Makes the file hard to replace until what it returns goes.
    std::function<std::shared_ptr<void>(const QString &file)> prepare;
    std::string said;
    friend void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }
};

class ReplacingRefused : public testing::TestWithParam<Refusal>
{
protected:
    QTemporaryDir dir;
};

TEST_P(ReplacingRefused, NamesTheCauseAndKeepsTheOldFile)
{
    const QString file = dir.filePath("game.rilv");
    ASSERT_TRUE(writeRaw(file, "an earlier save"));
    std::shared_ptr<void> hold = GetParam().prepare(file);
    const std::string said = saveReason(file);
    hold.reset();
    EXPECT_EQ(said, "Файл не удалось заменить: " + GetParam().said + ". Прежний файл не изменён.");
    EXPECT_EQ(readAll(file), "an earlier save");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"game.rilv"});
}

std::shared_ptr<void> heldWith(const QString &file, DWORD share)
{
    auto held = std::make_shared<Held>(file, share);
    EXPECT_NE(held->h, INVALID_HANDLE_VALUE);
    return held;
}

std::shared_ptr<void> readOnly(const QString &file)
{
    setReadOnly(file, true);
    return std::shared_ptr<void>(nullptr, [file](void *) { setReadOnly(file, false); });
}

INSTANTIATE_TEST_SUITE_P(Windows, ReplacingRefused, testing::Values(
    Refusal{"HeldUnshared", [](const QString &f) { return heldWith(f, 0); }, "файл занят другой программой"},
    Refusal{"HeldSharedForReading", [](const QString &f) { return heldWith(f, FILE_SHARE_READ); },
            "файл занят другой программой"},
    Refusal{"ReadOnly", readOnly, "файл доступен только для чтения"}),
    [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST_F(WindowsFiles, AFileThatIsHeldUnsharedCannotBeLoadedAndOneSharedCan)
{
    ASSERT_TRUE(writeRaw(path("game.rilv"), encodeSavedGame(sampleGame())));
    {
        Held h(path("game.rilv"), 0);
        ASSERT_NE(h.h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(loadReason(path("game.rilv")), "Файл не удалось открыть: файл занят другой программой.");
    }
    Held h(path("game.rilv"), FILE_SHARE_READ);
    ASSERT_NE(h.h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(loadReason(path("game.rilv")), "loaded");
}

TEST_F(WindowsFiles, AReadOnlyFileLoads)
{
    ASSERT_TRUE(writeRaw(path("game.rilv"), encodeSavedGame(sampleGame())));
    setReadOnly(path("game.rilv"), true);
    EXPECT_EQ(loadReason(path("game.rilv")), "loaded");
    setReadOnly(path("game.rilv"), false);
}

TEST_F(WindowsFiles, APathThroughAFileOrAMissingFolderSaysSo)
{
    ASSERT_TRUE(writeRaw(path("file.rilv"), "not a folder"));
    EXPECT_THAT(saveReason(path("file.rilv/x.rilv")), HasSubstr("file.rilv» — не папка, а файл."));
    EXPECT_THAT(saveReason(path("nowhere/x.rilv")), HasSubstr("nowhere» не существует."));
    EXPECT_EQ(loadReason(path("nowhere/x.rilv")), "Файл не найден.");
    EXPECT_EQ(files(), QStringList{"file.rilv"});
}

// The name the system lists is the one the player typed, whatever the code page.
TEST_F(WindowsFiles, ACyrillicNameIsTheFilesOwnName)
{
    const QString name = QStringLiteral("Сохранённая игра №1.rilv");
    ASSERT_EQ(saveReason(path(name)), "saved");
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(longName(path(QStringLiteral("*.rilv"))).c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(QString::fromWCharArray(found.cFileName), name);
    EXPECT_FALSE(FindNextFileW(search, &found));
    FindClose(search);
    EXPECT_EQ(loadReason(path(name)), "loaded");
}

TEST_F(WindowsFiles, APathPastTheOldLimitSavesReplacesAndLoads)
{
    QString folder = dir.path();
    for (int i = 0; i < 3; ++i)
        folder += QLatin1Char('/') + QString(90, QLatin1Char(char('a' + i)));
    ASSERT_TRUE(CreateDirectoryW(longName(dir.path() + QLatin1Char('/') + QString(90, QLatin1Char('a'))).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(longName(folder.section(QLatin1Char('/'), 0, -2)).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(longName(folder).c_str(), nullptr));
    const QString file = folder + QStringLiteral("/игра.rilv");
    ASSERT_GT(QDir::toNativeSeparators(file).size(), 260);
    for (const char *round : {"new", "over the first"}) {
        SavedGame g = sampleGame(round[0] == 'n' ? 1 : 7);
        QString why;
        ASSERT_TRUE(writeSavedGame(file, g, &why)) << round << ": " << why.toStdString();
        const auto back = readSavedGame(file, &why);
        ASSERT_TRUE(back) << round << ": " << why.toStdString();
        EXPECT_TRUE(*back == g) << round;
    }
    // On the disk, as another program finds it.
    const HANDLE h = CreateFileW(longName(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    char bytes[400];
    DWORD n = 0;
    EXPECT_TRUE(ReadFile(h, bytes, sizeof bytes, &n, nullptr));
    CloseHandle(h);
    EXPECT_EQ(QByteArray(bytes, int(n)), encodeSavedGame(sampleGame(7)));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("игра.rilv")});
}

// A full disk, with or without an earlier save there; the earlier one must stay as it was.
// Under wine the tests' set-up mounts a small tmpfs for it where it may (RILVO_SMALL_DISK).
TEST(WindowsFullDisk, ASaveThatFindsNoRoomSaysSoAndKeepsTheEarlierOne)
{
    const QString place = qEnvironmentVariable("RILVO_SMALL_DISK");
    ULARGE_INTEGER total{};
    if (place.isEmpty() || !GetDiskFreeSpaceExW(longName(place).c_str(), nullptr, &total, nullptr)
        || total.QuadPart > 1024 * 1024)
        GTEST_SKIP() << "no small disk to fill: under wine, the set-up mounts one as root";
    struct Case {
        const char *name;
        bool earlierSave;
        std::string said, unsaid;
    } const cases[] = {
        {"new", false, "на диске нет места.", "Прежний файл"},
        {"over an earlier save", true, "на диске нет места. Прежний файл не изменён.", "создать"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir(place + QStringLiteral("/full-XXXXXX"));
        ASSERT_TRUE(dir.isValid()) << c.name;
        const QString game = dir.filePath("game.rilv");
        const QByteArray old(100, 'o');
        if (c.earlierSave) {
            ASSERT_TRUE(writeRaw(game, old)) << c.name;
        }
        const HANDLE filler = CreateFileW(longName(dir.filePath("filler")).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, 0, nullptr);
        ASSERT_NE(filler, INVALID_HANDLE_VALUE) << c.name;
        const std::string block(4096, 'x');
        DWORD n = 0;
        while (WriteFile(filler, block.data(), DWORD(block.size()), &n, nullptr) && n > 0) {
        }
        CloseHandle(filler);
        const std::string said = saveReason(game);
        EXPECT_THAT(said, HasSubstr(c.said)) << c.name;
        EXPECT_THAT(said, testing::Not(HasSubstr(c.unsaid))) << c.name;
        EXPECT_EQ(readAll(game), c.earlierSave ? old : QByteArray("<missing>")) << c.name;
        QStringList expected{QStringLiteral("filler")};
        if (c.earlierSave)
            expected.append(QStringLiteral("game.rilv"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected)
            << c.name;
        ASSERT_TRUE(QFile::remove(dir.filePath("filler")));
    }
}

// A folder that this user may not write and a file that it may not read: under wine the
// tests' set-up makes them and runs this case without root's right to go past permissions
// (RILVO_LOCKED_FOLDER). game.rilv there is a saved game that anyone may read; only its
// owner may read secret.rilv.
TEST(WindowsAccessDenied, AFolderThatMayNotBeWrittenSaysSoAndKeepsItsFiles)
{
    const QString folder = qEnvironmentVariable("RILVO_LOCKED_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "no locked folder: under wine, the set-up makes one and gives up root's rights";
    const QString game = folder + QStringLiteral("/game.rilv");
    const QByteArray old = readAll(game);
    ASSERT_EQ(old.size(), 336);
    const std::string refused = "Файл не удалось создать: нет прав на запись в папку «";

    const std::string fresh = saveReason(folder + QStringLiteral("/new.rilv"));
    EXPECT_THAT(fresh, HasSubstr(refused));
    EXPECT_THAT(fresh, testing::Not(HasSubstr("Прежний")));
    const std::string over = saveReason(game);
    EXPECT_THAT(over, HasSubstr(refused));
    EXPECT_THAT(over, HasSubstr("». Прежний файл не изменён."));
    EXPECT_EQ(readAll(game), old);
    EXPECT_EQ(loadReason(game), "loaded");
    EXPECT_EQ(loadReason(folder + QStringLiteral("/secret.rilv")), "Файл не удалось открыть: нет прав на чтение.");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("game.rilv"), QStringLiteral("secret.rilv")}));
}

// A save killed before its file took the target's place leaves the file; the next save of
// that target removes it, but not the file of a save still under way, nor other targets'.
TEST_F(WindowsFiles, RemovesTheFilesThatKilledSavesOfTheTargetLeft)
{
    const QString target = path("game.rilv");
    const QString stray = temporarySaveName(target);
    ASSERT_TRUE(writeRaw(stray, "left by a killed save"));
    const QString underWay = temporarySaveName(target);
    ASSERT_TRUE(writeRaw(underWay, "a save under way"));
    Held writing(underWay, 0);
    ASSERT_NE(writing.h, INVALID_HANDLE_VALUE);
    const QString otherTargets = temporarySaveName(path("other.rilv"));
    ASSERT_TRUE(writeRaw(otherTargets, "another target's"));

    EXPECT_EQ(saveReason(target), "saved");
    EXPECT_FALSE(QFile::exists(stray));
    EXPECT_TRUE(QFile::exists(underWay));
    EXPECT_TRUE(QFile::exists(otherTargets));
}

} // namespace
