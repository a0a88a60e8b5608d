// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The records' file against what Windows really does, in a user's folder with Cyrillic
// letters: it fails with the causes a saved game gives, and an earlier table stays whole.
#include "rawfile.h"
#include "recordcodec.h"
#include "recordfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <windows.h>

namespace {

using testing::HasSubstr;

std::wstring longName(const QString &path)
{
    return L"\\\\?\\" + QDir::toNativeSeparators(QDir::cleanPath(path)).toStdWString();
}

RecordTable earlier()
{
    RecordTable table;
    addResult(table, {"Вера", 4, 1'700'000'000}, 3);
    return table;
}

// Tries to add one more result and returns the cause of failure. Success gives "saved" rather than
// an empty text, so a test that expected a failure shows plainly what happened. The added row
// would also change the bytes of the earlier table if it got through.
std::string changeReason(const QString &path)
{
    const RecordFile::Outcome o = RecordFile(path).change([](RecordTable &t) { addResult(t, {"Том", 2, 1'800'000'000}, 1); });
    return o.why.isEmpty() ? "saved" : o.why.toStdString();
}

class WindowsRecords : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = QDir(dir.path()).filePath(QStringLiteral("Пользователь/AppData/Roaming/Rilvo"));
        ASSERT_TRUE(QDir().mkpath(folder));
        file = QDir(folder).filePath(QStringLiteral("records.txt"));
    }
    // Folders are not listed, only files, hidden and system ones included.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
    QTemporaryDir dir;
    QString folder, file;
};

TEST_F(WindowsRecords, AFolderInTheFilesPlaceIsRefusedAndKeepsWhatItHolds)
{
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("records.txt")));
    ASSERT_TRUE(writeRaw(file + QStringLiteral("/inside"), "kept"));
    EXPECT_THAT(changeReason(file), HasSubstr("Это папка, а не файл."));
    EXPECT_EQ(readAll(file + QStringLiteral("/inside")), "kept");
    // The folder called records.txt does not count here, so an empty list means that no temporary
    // file was left beside it.
    EXPECT_EQ(files(), QStringList{});
}

TEST_F(WindowsRecords, AnEarlierTableThatCannotBeReplacedStaysWhole)
{
    struct Case {
        const char *name;
        // Calling it puts the obstacle in place; calling what it returns takes the obstacle away
        // again.
        std::function<std::function<void()>()> hold; // returns what lets go
        std::string said;
    } const cases[] = {
        {"read-only",
         [&] {
             SetFileAttributesW(longName(file).c_str(), FILE_ATTRIBUTE_READONLY);
             return [&] { SetFileAttributesW(longName(file).c_str(), FILE_ATTRIBUTE_NORMAL); };
         },
         "файл доступен только для чтения"},
        {"held by another program that shares it for reading",
         [&] {
             // Sharing for reading alone lets others read the table but not write, rename or
             // delete the file while the handle is open.
             const HANDLE h = CreateFileW(longName(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
             EXPECT_NE(h, INVALID_HANDLE_VALUE);
             // The handle is captured by value because h is gone by the time this runs.
             return [h] { CloseHandle(h); };
         },
         "файл занят другой программой"},
    };
    const QByteArray old = encodeRecords(earlier());
    for (const Case &c : cases) {
        ASSERT_TRUE(writeRaw(file, old)) << c.name;
        const std::function<void()> release = c.hold();
        const std::string said = changeReason(file);
        // Let go before the next case, whose writeRaw could not open a file that is still
        // read-only or held.
        release();
        EXPECT_THAT(said, HasSubstr(c.said + ". Прежний файл не изменён.")) << c.name;
        EXPECT_EQ(readAll(file), old) << c.name;
        EXPECT_EQ(files(), QStringList{QStringLiteral("records.txt")}) << c.name;
    }
}

TEST_F(WindowsRecords, APathThroughAFileSaysSo)
{
    // A plain file stands where the path needs a folder, and the message must name that file
    // rather than records.txt.
    ASSERT_TRUE(writeRaw(QDir(folder).filePath(QStringLiteral("file")), "not a folder"));
    EXPECT_THAT(changeReason(QDir(folder).filePath(QStringLiteral("file/records.txt"))), HasSubstr("file» — не папка, а файл."));
}

// Under wine the tests' set-up mounts a small tmpfs for it where it may (RILVO_SMALL_DISK).
TEST(WindowsRecordsFullDisk, AChangeThatFindsNoRoomSaysSoAndKeepsTheEarlierTable)
{
    const QString place = qEnvironmentVariable("RILVO_SMALL_DISK");
    ULARGE_INTEGER total{};
    // The limit is on the disk's total size, not its free space: anything above 1 MiB is skipped,
    // so an ordinary disk is never filled.
    if (place.isEmpty() || !GetDiskFreeSpaceExW(longName(place).c_str(), nullptr, &total, nullptr)
        || total.QuadPart > 1024 * 1024)
        GTEST_SKIP() << "no small disk to fill: under wine, the set-up mounts one as root";
    QTemporaryDir dir(place + QStringLiteral("/records-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("records.txt"));
    const QByteArray old = encodeRecords(earlier());
    // The earlier table is written first, while there is still room for it.
    ASSERT_TRUE(writeRaw(file, old));
    const HANDLE filler = CreateFileW(longName(dir.filePath("filler")).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(filler, INVALID_HANDLE_VALUE);
    const std::string block(4096, 'x');
    DWORD n = 0;
    // Stops when a write fails or takes no bytes. A short write only means that the next one finds
    // the disk full.
    while (WriteFile(filler, block.data(), DWORD(block.size()), &n, nullptr) && n > 0) {
    }
    // The filler keeps its space after closing, but it was opened without sharing, so it could not
    // be removed while the handle was open.
    CloseHandle(filler);
    EXPECT_THAT(changeReason(file), HasSubstr("на диске нет места. Прежний файл не изменён."));
    EXPECT_EQ(readAll(file), old);
    // The failed change must also clear away whatever it had begun to write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("filler"), QStringLiteral("records.txt")}));
    ASSERT_TRUE(QFile::remove(dir.filePath("filler")));
}

} // namespace
