// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The records' file: its text, damaged and newer files, and changes that re-read the newest.
#include "rawfile.h"
#include "recordcodec.h"
#include "recordfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Checks the records' text in memory first, then the file on disk. fullTable() is the one
// reference table: fullText() is its text, damages() spoils that text in many ways and lists what
// must survive each, and the tests on disk write such bytes raw, read them through RecordFile and
// compare the table, the file left in place and the copy set aside. A table that fails a
// comparison is printed as its own text, with a mark for the read-only flag.
void PrintTo(const RecordTable &t, std::ostream *os)
{
    *os << "\n" << encodeRecords(t).toStdString() << (t.readOnly ? "(read-only)" : "");
}

namespace {

// Rows stand best first: 12 - i / 2 gives the levels 12, 12, 11, 11 down to 8, 8, and of two equal
// levels the earlier time comes first. Other tests rely on these numbers, so changing them means
// changing damages() too.
RecordTable fullTable()
{
    RecordTable t;
    t.gamesPlayed = 31;
    t.levelsWon = 77;
    t.lastName = "Ирина Петрова";
    const char *names[] = {"Ирина Петрова", "Zoë 🎮", "a b", "Дима", "x", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ",
                           "Ирина Петрова", "O'Neil \"2\"", "tab-less", "10"};
    for (int i = 0; i < kRecordRows; ++i)
        t.rows.push_back({names[i], 12 - i / 2, 1'700'000'000 + i});
    return t;
}

TEST(RecordText, ReadsBackWhatItWrote)
{
    RecordTable none;
    RecordTable one;
    one.gamesPlayed = 1;
    one.levelsWon = 1;
    // Level 2 is the lowest a row may have, since damages() expects level 1 to be refused. Time 0
    // and the missing last name are the other low ends.
    one.rows.push_back({"Аня", 2, 0});
    RecordTable huge = fullTable();
    huge.gamesPlayed = std::numeric_limits<std::int64_t>::max();
    huge.levelsWon = std::numeric_limits<std::int64_t>::max();
    // The extremes go where they keep the order: the highest level in the first row, the latest
    // time in the last, which ties with row 8 on level 8.
    huge.rows[0].level = std::numeric_limits<std::int32_t>::max();
    huge.rows[9].time = 253402300799; // 9999-12-31T23:59:59Z
    for (const RecordTable &t : {none, one, fullTable(), huge}) {
        const DecodedRecords read = decodeRecords(encodeRecords(t));
        EXPECT_FALSE(read.damaged) << encodeRecords(t).toStdString();
        EXPECT_FALSE(read.newer);
        EXPECT_EQ(read.table, t) << encodeRecords(t).toStdString();
    }
}

TEST(RecordText, IsLinesOfUtf8ThatAPersonCanRead)
{
    RecordTable t;
    t.gamesPlayed = 3;
    t.levelsWon = 8;
    t.lastName = "Вера";
    t.rows = {{"Вера", 7, 1'799'064'312}, {"Том", 3, 1'799'064'400}};
    // The exact text is pinned because files already written must stay readable. The name ends its
    // line, so it can hold spaces. The second time is 88 seconds after the first: 12:05:12 becomes
    // 12:06:40.
    EXPECT_EQ(encodeRecords(t).toStdString(), "Rilvo records 1\n"
                                              "games 3\n"
                                              "levels 8\n"
                                              "name Вера\n"
                                              "record 7 2027-01-04T12:05:12Z Вера\n"
                                              "record 3 2027-01-04T12:06:40Z Том\n"
                                              "end\n");
}

struct Damage {
    const char *what;
    QByteArray bytes;
    // What is kept: these rows of fullTable() (by index), and the totals.
    std::vector<int> rows;
    // The totals expected after reading, which can differ from those in the bytes: "games 3" above
    // ten rows is read as 10.
    std::int64_t games, levels;
    std::string lastName;
};

QByteArray fullText()
{
    return encodeRecords(fullTable());
}

// The text is taken by value, so the caller's copy stays whole for the next case. Every occurrence
// is replaced, which is why the patterns for row 2 include its time: level 11 alone would also
// match row 3.
QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    return text.replace(from, to);
}

std::vector<Damage> damages()
{
    const QByteArray full = fullText();
    // From its line break, "\nrecord 12 " takes 11 bytes and the time 20, so the cut at 31 falls
    // right after the Z. The second row is left with no name, and only row 0 survives.
    const qsizetype cut = full.indexOf("\nrecord", full.indexOf("\nrecord") + 1) + 31; // the second row, before its name
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Row 2 has level 12 - 2 / 2 = 11 and a time two seconds after 22:13:20, the row that several
    // cases below spoil.
    std::vector<int> allBut2{0, 1, 3, 4, 5, 6, 7, 8, 9};
    QList<QByteArray> lines = full.split('\n');
    std::swap(lines[4], lines[9]); // the first row and the sixth
    const QByteArray swapped = lines.join('\n');
    // One bad line costs only itself. Totals are raised to what the rest implies: games to at
    // least the ten rows, levels won to at least the games, so 5 becomes 31. The level 4294967298
    // is 2^32 + 2, which would pass as 2 if it were cut to 32 bits. Bytes with a NUL inside need
    // an explicit length, or the literal would end there.
    return {
        {"empty", "", {}, 0, 0, ""},
        {"cut short before the end line", full.chopped(4), all, 31, 77, "Ирина Петрова"},
        {"cut inside a row", full.left(cut), {0}, 31, 77, "Ирина Петрова"},
        {"binary", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20), {}, 0, 0, ""},
        {"no version line", full.mid(full.indexOf('\n') + 1), all, 31, 77, "Ирина Петрова"},
        {"a row that does not parse", replaced(full, "record 11 2023-11-14T22:13:22Z", "record eleven 2023-11-14T22:13:22Z"), allBut2, 31, 77, "Ирина Петрова"},
        {"a level no game reaches", replaced(full, "record 11 2023-11-14T22:13:22Z", "record 1 2023-11-14T22:13:22Z"), allBut2, 31, 77, "Ирина Петрова"},
        {"a level beyond 32 bits", replaced(full, "record 11 2023-11-14T22:13:22Z", "record 4294967298 2023-11-14T22:13:22Z"), allBut2, 31, 77, "Ирина Петрова"},
        {"a date that does not exist", replaced(full, "record 11 2023-11-14T22:13:22Z", "record 11 2023-13-40T22:13:22Z"), allBut2, 31, 77, "Ирина Петрова"},
        {"a name of 33 characters", replaced(full, "ЖЖЖЖ", "ЖЖЖЖЖ"), {0, 1, 2, 3, 4, 6, 7, 8, 9}, 31, 77, "Ирина Петрова"},
        {"a name that is not UTF-8", replaced(full, "Zoë", "Zo\xeb"), {0, 2, 3, 4, 5, 6, 7, 8, 9}, 31, 77, "Ирина Петрова"},
        {"a NUL inside", replaced(full, "Дима", QByteArray("Ди\0ма", 9)), {0, 1, 2, 4, 5, 6, 7, 8, 9}, 31, 77, "Ирина Петрова"},
        {"negative totals", replaced(full, "games 31", "games -31"), all, 10, 77, "Ирина Петрова"},
        {"fewer games than rows", replaced(full, "games 31", "games 3"), all, 10, 77, "Ирина Петрова"},
        {"fewer levels won than games", replaced(full, "levels 77", "levels 5"), all, 31, 31, "Ирина Петрова"},
        {"an unknown line", replaced(full, "games", "colour blue\ngames"), all, 31, 77, "Ирина Петрова"},
        {"the totals twice", replaced(full, "levels 77", "levels 77\nlevels 99"), all, 31, 77, "Ирина Петрова"},
        {"rows out of order", swapped, all, 31, 77, "Ирина Петрова"},
        {"eleven rows: the ten best kept", replaced(full, "end\n", "record 2 2020-01-01T00:00:00Z Z\nend\n"), all, 31, 77, "Ирина Петрова"},
        {"lines after the end", full + "record 99 2020-01-01T00:00:00Z Z\n", all, 31, 77, "Ирина Петрова"},
        {"too long", full.left(full.size() - 4) + QByteArray(kRecordsFileLimit, '#') + "\nend\n", all, 31, 77, "Ирина Петрова"},
    };
}

class RecordsOnDisk : public testing::Test
{
protected:
    // Only the paths are set here. The folder is not made, so a test that writes raw bytes must
    // call mkpath first.
    void SetUp() override
    {
        // The user's folder may have any letters.
        folder = QDir(dir.path()).filePath(QStringLiteral("Пользователь/Rilvo"));
        path = QDir(folder).filePath(QStringLiteral("records.txt"));
    }
    // Hidden and system files are listed too, so a leftover temporary file cannot go unnoticed.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QTemporaryDir dir;
    QString folder;
    QString path;
};

TEST_F(RecordsOnDisk, AChangeMakesTheFolderAndTheFileAndLeavesNothingElse)
{
    RecordFile file(path);
    // A file that does not exist yet is an empty table, not an error.
    RecordFile::Outcome o = file.read();
    EXPECT_EQ(o.table, RecordTable{});
    EXPECT_TRUE(o.why.isEmpty());
    o = file.change([](RecordTable &t) { t = fullTable(); });
    ASSERT_TRUE(o.why.isEmpty()) << o.why.toStdString();
    EXPECT_EQ(o.table, fullTable());
    EXPECT_EQ(readAll(path), fullText());
    EXPECT_EQ(files(), QStringList{QStringLiteral("records.txt")});
    // A new RecordFile has to take the table from the disk, not from anything the first object may
    // hold.
    EXPECT_EQ(RecordFile(path).read().table, fullTable());
}

TEST_F(RecordsOnDisk, EachChangeAddsToTheNewestTable)
{
    // Two games with the file: each adds its result to what the other wrote.
    RecordFile one(path), two(path);
    // Levels run from 2 to 6 for each game. Ten results fill the table exactly, and the levels won
    // add up to 5 * 1 + 5 * 2 = 15. Had either object worked from an old table, the other's
    // results would be missing.
    for (int i = 0; i < 5; ++i) {
        one.change([&](RecordTable &t) { addResult(t, {"один", 2 + i, 100 + i}, 1); });
        two.change([&](RecordTable &t) { addResult(t, {"два", 2 + i, 200 + i}, 2); });
    }
    const RecordTable t = *RecordFile(path).read().table;
    EXPECT_EQ(t.gamesPlayed, 10);
    EXPECT_EQ(t.levelsWon, 15);
    ASSERT_EQ(t.rows.size(), 10u);
    // Both reached level 6, and time 104 comes before 204.
    EXPECT_EQ(t.rows[0], (Record{"один", 6, 104}));
    EXPECT_EQ(t.rows[1], (Record{"два", 6, 204}));
}

TEST_F(RecordsOnDisk, ADamagedFileKeepsWhatCanBeReadAndGoesAsideWhole)
{
    for (const Damage &d : damages()) {
        SCOPED_TRACE(d.what);
        // Each case starts from an empty folder, so the count of two files below is this case's
        // alone.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(writeRaw(path, d.bytes));
        RecordTable kept;
        for (int r : d.rows)
            kept.rows.push_back(fullTable().rows[std::size_t(r)]);
        kept.gamesPlayed = d.games;
        kept.levelsWon = d.levels;
        kept.lastName = d.lastName;

        const RecordFile::Outcome o = RecordFile(path).read();
        EXPECT_TRUE(o.why.isEmpty()) << o.why.toStdString();
        EXPECT_EQ(o.table, kept);
        // Nothing is lost: the file as it was, under a name that says so.
        ASSERT_FALSE(o.aside.isEmpty());
        EXPECT_TRUE(QFileInfo(o.aside).fileName().startsWith(QStringLiteral("records-damaged-")))
            << o.aside.toStdString();
        EXPECT_EQ(QFileInfo(o.aside).absolutePath(), QFileInfo(path).absolutePath());
        EXPECT_EQ(readAll(o.aside), d.bytes);
        // read() itself puts the rescued table in the damaged file's place; no change() is needed
        // for that.
        EXPECT_EQ(readAll(path), encodeRecords(kept));
        EXPECT_EQ(files().size(), 2);
        // Said once: the file in its place is sound.
        const RecordFile::Outcome again = RecordFile(path).read();
        EXPECT_TRUE(again.aside.isEmpty());
        EXPECT_EQ(again.table, kept);
    }
}

TEST_F(RecordsOnDisk, ASecondDamagedFileGoesAsideBesideTheFirst)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList asides;
    // The two reads follow at once, so the names set aside must differ even for files damaged at
    // nearly the same moment.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(writeRaw(path, "damaged " + QByteArray::number(i)));
        asides << RecordFile(path).read().aside;
    }
    ASSERT_NE(asides[0], asides[1]);
    EXPECT_EQ(readAll(asides[0]), "damaged 0");
    EXPECT_EQ(readAll(asides[1]), "damaged 1");
}

TEST_F(RecordsOnDisk, ANewerVersionsFileIsReadNeverChanged)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray newer = fullText();
    newer.replace("Rilvo records 1", "Rilvo records 2");
    // Unknown lines go both among the totals and after the rows, so skipping them is tried in both
    // places.
    newer.replace("games 31", "games 31\nfastest 0:41 Дима");
    newer.replace("end\n", "best-time 0:41 2023-11-14T22:13:20Z Дима\nend\n");
    ASSERT_TRUE(writeRaw(path, newer));
    RecordFile file(path);
    RecordFile::Outcome o = file.read();
    EXPECT_TRUE(o.why.isEmpty());
    EXPECT_TRUE(o.aside.isEmpty());
    ASSERT_TRUE(o.table);
    EXPECT_TRUE(o.table->readOnly);
    RecordTable shown = *o.table;
    // fullTable() leaves the flag unset, so it is cleared here to compare the contents alone.
    shown.readOnly = false;
    EXPECT_EQ(shown, fullTable()); // the lines it does not know are left out

    bool edited = false;
    // The refusal must come before the edit is called, and with a cause, so that the caller does
    // not take the result for saved.
    o = file.change([&](RecordTable &) { edited = true; });
    EXPECT_FALSE(edited);
    EXPECT_FALSE(o.why.isEmpty());
    EXPECT_EQ(readAll(path), newer);
    EXPECT_EQ(files(), QStringList{QStringLiteral("records.txt")});
}

} // namespace
