// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saved games against what the file system really does: pipes, devices, sockets, links,
// read-only and full file systems, busy files. Each case runs in a child process, so a call
// that blocks is caught by a watchdog and mounts stay in a namespace of the child's own.
#include "rawfile.h"
#include "samplegame.h"
#include "diskfile.h"
#include "recordcodec.h"
#include "recordfile.h"
#include "savedgame.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// What inChild learned from one child. Exit code 77 gives Skipped and a normal exit with another
// code gives Done; death by SIGALRM gives Blocked; death by another signal, or a pipe that could
// not be made, gives Crashed. Callers look at how before text, since a child killed inside body
// has sent nothing.
struct Outcome {
    enum { Done, Skipped, Blocked, Crashed } how;
    std::string text; // the reason given, or why the case was skipped
};

// Runs body in a child with a 5-second watchdog. body returns the text to report; a text
// starting with "skip: " skips the case.
Outcome inChild(const std::function<std::string()> &body)
{
    // The pipe is the only way back: the child works on a copy of memory, so variables that body
    // sets and gtest failures raised in it are lost to the parent. That is why the bodies return
    // strings.
    int out[2];
    if (pipe(out) != 0)
        return {Outcome::Crashed, "pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // Nothing handles SIGALRM here, so its default action ends the child even when it sleeps
        // inside a system call such as open on a pipe.
        alarm(5);
        const std::string text = body();
        (void)!write(out[1], text.data(), text.size());
        // "skip: cannot drop root" leaves with 77, "saved" with 0. _exit keeps the child from
        // running on into the remaining tests and from flushing a second copy of the output that
        // the parent had buffered.
        _exit(text.rfind("skip: ", 0) == 0 ? 77 : 0);
    }
    // read reports the end only when no write end is open, so with this one left open the loop
    // below would never finish.
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    // Waiting comes after reading: a child whose text overfills the pipe stays blocked in write
    // until someone reads it.
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return {WTERMSIG(status) == SIGALRM ? Outcome::Blocked : Outcome::Crashed, text};
    return {WEXITSTATUS(status) == 77 ? Outcome::Skipped : Outcome::Done, text};
}

// A mount namespace of the child's own, and root in it, where the kernel allows it.
std::string privateMounts()
{
    // Taken before unshare, because in a new user namespace without a map both calls would give
    // the overflow id instead of the real one.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid != 0) {
        // With both flags in one call the kernel makes the user namespace first, and the rights
        // held in it allow the mount namespace without real root.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return "skip: needs root or user namespaces for its mounts";
        auto put = [](const char *file, const std::string &text) {
            const int fd = open(file, O_WRONLY);
            // The whole text has to go in one write, as the kernel takes an id map only once and
            // not in pieces.
            const bool ok = fd >= 0 && write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0)
                close(fd);
            return ok;
        };
        // The order matters: without privileges, gid_map is refused until setgroups says "deny".
        // For user 1000 the map reads "0 1000 1": one id, 0 inside, standing for 1000 outside.
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "skip: cannot map the user into its namespace";
    } else if (unshare(CLONE_NEWNS) != 0) {
        return "skip: cannot make a mount namespace";
    }
    // The new namespace starts with the old propagation settings. Where "/" is shared, a mount
    // made by real root would otherwise show up outside the child too.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "skip: cannot make the mounts private";
    // Empty means ready; callers hand any other text straight back as their own result.
    return {};
}

// The records' file is written as a saved game is, and fails with the same causes: the
// cases below run through it too, with this set.
bool throughRecords = false;

RecordTable earlierRecords()
{
    RecordTable table;
    addResult(table, {"Вера", 4, 1'700'000'000}, 3);
    return table;
}

std::string recordsReason(const QString &path)
{
    // An empty why counts as success and becomes the same word that saveReason uses, so a case
    // need not know which writer ran.
    const RecordFile::Outcome o = RecordFile(path).change([](RecordTable &t) { addResult(t, {"Том", 2, 1'800'000'000}, 1); });
    return o.why.isEmpty() ? "saved" : o.why.toStdString();
}

// What a file held before a save or a change that must leave it so.
QByteArray earlierFile()
{
    // The records need bytes that decode as a table, because a change starts from the table
    // already there. For a game, 100 letters are enough to compare against later.
    return throughRecords ? encodeRecords(earlierRecords()) : QByteArray(100, 'o');
}

std::string saveReason(const QString &path)
{
    // The causes below save through this function, which lets one set of them serve both writers.
    // The child reads its own copy of the flag, as it stood at the fork.
    if (throughRecords)
        return recordsReason(path);
    QString why;
    if (writeSavedGame(path, sampleGame(), &why))
        return "saved";
    return why.toStdString();
}

void makeSocket(const QString &path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The strict comparison leaves room for the closing zero that address{} already put there:
    // with the 108 bytes Linux gives sun_path, a name may have 107.
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // It is bind that makes the file; closing the descriptor afterwards leaves it in the folder.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    close(fd);
}

class SpecialFiles : public testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // A pipe, a socket, a link to the pipe and a device, with what each is called.
    std::vector<std::pair<QString, std::string>> specials()
    {
        // The checks here are EXPECT because ASSERT needs a function returning void. Call this
        // once per test: mkfifo fails on a second call, since the pipe is already there.
        std::vector<std::pair<QString, std::string>> list;
        EXPECT_EQ(mkfifo(QFile::encodeName(path("pipe.rilv")).constData(), 0600), 0);
        list.emplace_back(path("pipe.rilv"), "именованный канал");
        makeSocket(path("socket.rilv"));
        list.emplace_back(path("socket.rilv"), "сокет");
        // The link is listed with the pipe's kind, so the message has to describe what the link
        // leads to.
        QFile::link(path("pipe.rilv"), path("link-to-pipe.rilv"));
        list.emplace_back(path("link-to-pipe.rilv"), "именованный канал");
        // A null device of our own where we may make one; /dev/null itself otherwise.
        if (mknod(QFile::encodeName(path("null.rilv")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            list.emplace_back(path("null.rilv"), "символьное устройство");
        else
            list.emplace_back(QStringLiteral("/dev/null"), "символьное устройство");
        return list;
    }
    // Made anew for each test and removed with its contents when the fixture goes. Children leave
    // by _exit and so never run this destructor.
    QTemporaryDir dir;
};

TEST_F(SpecialFiles, ALoadFromAFileThatIsNotPlainIsRefusedAtOnce)
{
    for (const auto &[name, kind] : specials()) {
        // The init-capture makes a plain copy of name, since C++17 does not let a lambda capture a
        // structured binding directly.
        const Outcome o = inChild([name = name] {
            QString why;
            return readSavedGame(name, &why) ? std::string("loaded") : why.toStdString();
        });
        ASSERT_EQ(o.how, Outcome::Done) << name.toStdString() << (o.how == Outcome::Blocked ? ": blocked" : "");
        EXPECT_THAT(o.text, testing::HasSubstr("не обычный файл, а " + kind));
    }
}

TEST_F(SpecialFiles, ASaveOntoAFileThatIsNotPlainIsRefusedAndLeavesIt)
{
    const auto list = specials();
    for (const auto &[name, kind] : list) {
        struct stat before {}, after {};
        // lstat looks at the link itself, so a link replaced by a plain file would be noticed even
        // though the pipe behind it is untouched.
        ASSERT_EQ(lstat(QFile::encodeName(name).constData(), &before), 0);
        const Outcome o = inChild([name = name] { return saveReason(name); });
        ASSERT_EQ(o.how, Outcome::Done) << name.toStdString();
        EXPECT_THAT(o.text, testing::HasSubstr("не обычный файл, а " + kind));
        ASSERT_EQ(lstat(QFile::encodeName(name).constData(), &after), 0);
        // A file renamed into place brings its own inode number, so an equal number shows that the
        // entry was not replaced.
        EXPECT_EQ(after.st_ino, before.st_ino) << name.toStdString();
        EXPECT_EQ(after.st_mode, before.st_mode) << name.toStdString();
        EXPECT_EQ(after.st_rdev, before.st_rdev) << name.toStdString();
    }
    // No temporary file left behind either.
    const auto inDir = std::count_if(list.begin(), list.end(), [&](const auto &s) { return s.first.startsWith(dir.path()); });
    // QDir::System is what brings pipes, sockets and devices into the list. With a null device
    // made here both sides count 4; with /dev/null, which lies outside the folder, both count 3.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), inDir);
}

TEST_F(SpecialFiles, TheRecordsInAFileThatIsNotPlainAreRefusedAndLeaveIt)
{
    for (const auto &[name, kind] : specials()) {
        struct stat before {}, after {};
        ASSERT_EQ(lstat(QFile::encodeName(name).constData(), &before), 0);
        // Calls the records' writer directly, so this test does not depend on throughRecords.
        const Outcome o = inChild([name = name] { return recordsReason(name); });
        ASSERT_EQ(o.how, Outcome::Done) << name.toStdString() << (o.how == Outcome::Blocked ? ": blocked" : "");
        EXPECT_THAT(o.text, testing::HasSubstr("не обычный файл, а " + kind));
        ASSERT_EQ(lstat(QFile::encodeName(name).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << name.toStdString();
    }
}

TEST_F(SpecialFiles, ASaveThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    ASSERT_TRUE(writeRaw(path("target.rilv"), "old"));
    ASSERT_TRUE(QFile::link(path("target.rilv"), path("link.rilv")));
    QString why;
    ASSERT_TRUE(writeSavedGame(path("link.rilv"), sampleGame(), &why)) << why.toStdString();
    // symLinkTarget is empty for a plain file, so this fails if the save took the link's own
    // place.
    EXPECT_EQ(QFileInfo(path("link.rilv")).symLinkTarget(), path("target.rilv"));
    EXPECT_EQ(readAll(path("target.rilv")), encodeSavedGame(sampleGame()));
}

// Each case prepares a place in the child and saves or loads there; the message must name the
// cause.
struct Cause {
    const char *name;
    // Runs in the child and returns what saveReason does, or a text starting with "skip: ". A
    // set-up failure returned as other text lacks the expected words and so fails the test instead
    // of skipping it.
    std::function<std::string(const QString &dir)> run;
    std::string said;
    std::string unsaid = {}; // what would be false here
    // gtest finds this by argument lookup and prints the name instead of the object's bytes.
    friend void PrintTo(const Cause &c, std::ostream *os) { *os << c.name; }
};

class SystemCause : public testing::TestWithParam<Cause>
{
protected:
    QTemporaryDir dir;
};

TEST_P(SystemCause, IsNamedInTheMessage)
{
    // QTemporaryDir opens its folder to the owner alone. Cases that turn from root into nobody
    // must still be able to pass through it to the files inside.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther);
    const QString place = dir.path();
    const Outcome o = inChild([&] { return GetParam().run(place); });
    // The 6 characters cut off are "skip: ", leaving only the reason.
    if (o.how == Outcome::Skipped)
        GTEST_SKIP() << o.text.substr(6);
    ASSERT_EQ(o.how, Outcome::Done);
    EXPECT_THAT(o.text, testing::HasSubstr(GetParam().said));
    // Every string contains the empty one, so without this guard a case with no unsaid text would
    // always fail.
    if (!GetParam().unsaid.empty()) {
        EXPECT_THAT(o.text, testing::Not(testing::HasSubstr(GetParam().unsaid)));
    }
}

std::string onReadOnlyMount(const QString &dir)
{
    if (std::string skip = privateMounts(); !skip.empty())
        return skip;
    const QByteArray ro = QFile::encodeName(dir + "/ro");
    mkdir(ro.constData(), 0755);
    // Two calls are needed, because the first bind ignores a read-only flag; only the remount
    // applies it. The folder stays writable under its own path, and just the view at "ro" refuses
    // writes.
    if (mount(QFile::encodeName(dir).constData(), ro.constData(), nullptr, MS_BIND, nullptr) != 0
        || mount(nullptr, ro.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return "skip: cannot make a read-only bind mount";
    return saveReason(dir + "/ro/game.rilv");
}

// A full disk, with or without an earlier save there; the earlier one must stay as it was.
std::string onFullDisk(const QString &dir, bool earlierSave)
{
    if (std::string skip = privateMounts(); !skip.empty())
        return skip;
    const QByteArray small = QFile::encodeName(dir + "/small");
    mkdir(small.constData(), 0755);
    if (mount("tmpfs", small.constData(), "tmpfs", 0, "size=64k") != 0)
        return "skip: cannot mount a small tmpfs";
    const QString game = dir + "/small/game.rilv";
    // The earlier save goes in before the filler, while there is still room for it.
    const QByteArray old = earlierFile();
    if (earlierSave && !writeRaw(game, old))
        return "the earlier save could not be written";
    const int fd = open((small + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'x');
    // At most 16 blocks of 4096 fit in 64k. A partly written block still counts as progress; the
    // loop ends when write returns an error.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
    const std::string reason = saveReason(game);
    if (earlierSave && readAll(game) != old)
        return "the earlier save was changed: " + reason;
    return reason;
}

std::string onBusyFile(const QString &dir)
{
    if (std::string skip = privateMounts(); !skip.empty())
        return skip;
    const QByteArray target = QFile::encodeName(dir + "/busy.rilv");
    const QByteArray other = QFile::encodeName(dir + "/other");
    // A file can only be bind-mounted over one that exists, so an empty one is made first.
    close(open(target.constData(), O_WRONLY | O_CREAT, 0600));
    if (!writeRaw(dir + "/other", earlierFile()))
        return "the other file could not be written";
    // A file that is a mount point cannot be renamed over: the kernel answers that it is busy.
    // Reading busy.rilv now gives the contents of "other", which is why the earlier bytes were put
    // there.
    if (mount(other.constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0)
        return "skip: cannot bind-mount a file";
    return saveReason(dir + "/busy.rilv");
}

std::string inAFolderWithoutWriteRights(const QString &dir)
{
    const QByteArray locked = QFile::encodeName(dir + "/locked");
    mkdir(locked.constData(), 0555);
    // Root may write anywhere: become nobody, or as nobody already, stay.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return "skip: cannot drop root";
    return saveReason(dir + "/locked/game.rilv");
}

// The file may be written, its folder may not: it is the folder that lacks the right.
std::string overAWritableFileInALockedFolder(const QString &dir)
{
    const QString locked = dir + "/locked";
    mkdir(QFile::encodeName(locked).constData(), 0777);
    // Written while the folder still allows it; the folder is locked only after the file has its
    // final rights.
    if (!writeRaw(locked + "/game.rilv", earlierFile()))
        return "the old file could not be written";
    chmod(QFile::encodeName(locked + "/game.rilv").constData(), 0666);
    chmod(QFile::encodeName(locked).constData(), 0555);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return "skip: cannot drop root";
    return saveReason(locked + "/game.rilv");
}

// A game the player may not read: as nobody when root, who could read it anyway.
std::string fromAFileWithoutReadRights(const QString &dir)
{
    const QString game = dir + "/game.rilv";
    if (!writeRaw(game, encodeSavedGame(sampleGame())))
        return "the game could not be written";
    // With 0200 even the owner may not read, so an ordinary user meets the refusal without
    // changing identity.
    chmod(QFile::encodeName(game).constData(), 0200);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return "skip: cannot drop root";
    QString why;
    return readSavedGame(game, &why) ? std::string("loaded") : why.toStdString();
}

std::string insideAFile(const QString &dir)
{
    if (!writeRaw(dir + "/file.rilv", "not a folder"))
        return "the file could not be written";
    // The path treats a plain file as a folder, and the message has to say so rather than call the
    // place missing.
    return saveReason(dir + "/file.rilv/x.rilv");
}

TEST(Replacing, AFileWithTheLongestNameTheSystemAllows)
{
    QTemporaryDir dir;
    // 250 letters and the 5 of ".rilv" make 255, so a temporary name built by adding to this one
    // would be too long to create.
    const QString target = dir.filePath(QString(250, 'x') + ".rilv"); // 255 bytes
    ASSERT_TRUE(writeRaw(target, "old"));
    QString why;
    ASSERT_TRUE(writeSavedGame(target, sampleGame(), &why)) << why.toStdString();
    EXPECT_EQ(readAll(target), encodeSavedGame(sampleGame()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A save killed before its file took the target's place leaves the file; the next save of
// that target removes it, but not the file of a save still under way, nor other targets'.
TEST(Replacing, RemovesTheFilesThatKilledSavesOfTheTargetLeft)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("game.rilv");
    // Each call must give a new name: the stray file and the one under way belong to the same
    // target and have to exist side by side.
    const QString stray = temporarySaveName(target);
    // The same folder means the same file system, without which a rename could not put the
    // finished file in place.
    EXPECT_EQ(QFileInfo(stray).absolutePath(), dir.path());
    EXPECT_LE(QFileInfo(stray).fileName().size(), 32);
    ASSERT_TRUE(writeRaw(stray, "left by a killed save"));
    const QString underWay = temporarySaveName(target);
    ASSERT_TRUE(writeRaw(underWay, "a save under way"));
    const int held = open(QFile::encodeName(underWay).constData(), O_RDONLY);
    // The lock is what tells a save under way from a stray file. flock belongs to the open file,
    // not the process, so it also stands against a descriptor that the save opens in this same
    // process.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // Nobody locks this one, so only its name can keep it from being removed.
    const QString otherTargets = temporarySaveName(dir.filePath("other.rilv"));
    ASSERT_TRUE(writeRaw(otherTargets, "another target's"));

    QString why;
    ASSERT_TRUE(writeSavedGame(target, sampleGame(), &why)) << why.toStdString();
    EXPECT_FALSE(QFile::exists(stray));
    EXPECT_TRUE(QFile::exists(underWay));
    EXPECT_TRUE(QFile::exists(otherTargets));
    close(held);
}

// Must stay above the suites that copy it, as objects in one source file are initialised in order.
// Where no earlier file exists, unsaid makes sure the message does not mention one.
const Cause kSavingCauses[] = {
    Cause{"ReadOnlyFileSystem", onReadOnlyMount, "только для чтения"},
    Cause{"FullDisk", [](const QString &dir) { return onFullDisk(dir, false); }, "нет места", "Прежний файл"},
    Cause{"FullDiskOverAnEarlierSave", [](const QString &dir) { return onFullDisk(dir, true); },
          "на диске нет места. Прежний файл не изменён."},
    Cause{"BusyTarget", onBusyFile, "занят"},
    Cause{"NoWriteRights", inAFolderWithoutWriteRights, "нет прав на запись в папку"},
    Cause{"WritableFileInALockedFolder", overAWritableFileInALockedFolder, "нет прав на запись в папку",
          "Прежний файл изменён"},
    Cause{"PathThroughAFile", insideAFile, "file.rilv» — не папка, а файл.", "не существует"},
    Cause{"NameTooLong", [](const QString &dir) { return saveReason(dir + "/" + QString(300, 'x')); },
          "слишком длинное имя"}};

// The names become parts of test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Saving, SystemCause, testing::ValuesIn(kSavingCauses),
    [](const testing::TestParamInfo<Cause> &info) { return std::string(info.param.name); });

class RecordsCause : public SystemCause
{
protected:
    // Set before the test body forks, so the child inherits it. TearDown runs after a skip or a
    // failure too, and later tests in this process save games again.
    void SetUp() override { throughRecords = true; }
    void TearDown() override { throughRecords = false; }
};

// gtest ties a TEST_P to the fixture it names and does not pass it on to derived ones, hence the
// same body here with one check more.
TEST_P(RecordsCause, IsNamedInTheMessage)
{
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther);
    const QString place = dir.path();
    const Outcome o = inChild([&] { return GetParam().run(place); });
    if (o.how == Outcome::Skipped)
        GTEST_SKIP() << o.text.substr(6);
    ASSERT_EQ(o.how, Outcome::Done);
    EXPECT_THAT(o.text, testing::HasSubstr(GetParam().said));
    if (!GetParam().unsaid.empty()) {
        EXPECT_THAT(o.text, testing::Not(testing::HasSubstr(GetParam().unsaid)));
    }
    // Nothing is left beside: no temporary file, no lock.
    QDirIterator all(place, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    // The child has ended and its mounts with it, so this walks the folders as they are without
    // them, including those the case made inside.
    while (all.hasNext()) {
        const QString name = QFileInfo(all.next()).fileName();
        EXPECT_FALSE(name.startsWith(QStringLiteral(".rilvo-")) || name.endsWith(QStringLiteral(".lock")))
            << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordsCause, testing::ValuesIn(kSavingCauses),
    [](const testing::TestParamInfo<Cause> &info) { return std::string(info.param.name); });

// This cause loads a game and never goes through saveReason, so it is not run for the records. The
// message must not speak of writing when it is reading that was refused.
INSTANTIATE_TEST_SUITE_P(Loading, SystemCause, testing::Values(
    Cause{"NoReadRights", fromAFileWithoutReadRights, "Файл не удалось открыть: нет прав на чтение.", "запись"}),
    [](const testing::TestParamInfo<Cause> &info) { return std::string(info.param.name); });

} // namespace
