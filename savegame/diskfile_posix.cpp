// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "diskfile.h"
#include "diskfile_p.h"

#include "fileerrors.h"
#include "filesync.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the temporary files that saves of this target left when they were killed. A save
// under way holds a lock on its file until the file takes the target's place, so a file
// whose lock can be taken belongs to no running save, or to one that has only just made it
// and makes another when it finds it gone (openLockedTemporary).
void removeStrays(const QString &folder, const QString &target)
{
    const QStringList names = QDir(folder).entryList({temporarySavePattern(target)},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// Makes a new temporary file for a save of `target` and locks it, to be held until the file
// has taken the target's place: see removeStrays. Another game's clean-up may lock a file in
// the moment between its making and its locking, and remove it as a stray: the save then
// finds its file gone once it has the lock, and makes another. The descriptor, or -1 and errno.
int openLockedTemporary(const QString &target, QByteArray *temporary)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        *temporary = QFile::encodeName(temporarySaveName(target));
        const int fd = ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return -1;
        if (fd < 0)
            continue;
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Writes all of `bytes` and flushes them to the disk; 0, or the cause of the failure.
int writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return syncToDisk(fd);
}

} // namespace

std::optional<QByteArray> readFileStart(const QString &path, qsizetype size, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        const int error = errno;
        *why = error == ENOENT ? QCoreApplication::translate("DiskFile", "Файл не найден.")
                               : QCoreApplication::translate("DiskFile", "Файл не удалось открыть: %1.").arg(systemReason(error, false));
        return std::nullopt;
    }
    // A pipe or a device could block the game on its first read, or never end.
    if (!S_ISREG(st.st_mode)) {
        *why = notAPlainFile(st.st_mode);
        return std::nullopt;
    }
    // Non-blocking, in case the name was replaced by a pipe since the check above.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *why = QCoreApplication::translate("DiskFile", "Файл не удалось открыть: %1.").arg(systemReason(errno, false));
        return std::nullopt;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        const mode_t mode = st.st_mode;
        ::close(fd);
        *why = S_ISREG(mode) ? QCoreApplication::translate("DiskFile", "Файл не удалось открыть: %1.").arg(systemReason(error, false))
                             : notAPlainFile(mode);
        return std::nullopt;
    }
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype got = 0;
    int error = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    if (error != 0) {
        *why = QCoreApplication::translate("DiskFile", "Ошибка чтения файла: %1.").arg(systemReason(error, false));
        return std::nullopt;
    }
    bytes.truncate(got);
    return bytes;
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *why)
{
    // A link stays a link: its target is replaced.
    const QFileInfo given(path);
    const QString target = given.exists() ? given.canonicalFilePath()
                           : given.isSymLink() ? given.symLinkTarget()
                                               : given.absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0) {
        const int error = errno;
        *why = error == ENOENT ? QCoreApplication::translate("DiskFile", "Папка «%1» не существует.").arg(nativePath(folder))
                               : QCoreApplication::translate("DiskFile", "Папку «%1» не удалось открыть: %2.").arg(nativePath(folder), systemReason(error, false));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = QCoreApplication::translate("DiskFile", "«%1» — не папка, а %2.").arg(nativePath(folder), S_ISREG(st.st_mode) ? QCoreApplication::translate("DiskFile", "файл") : whatItIs(st.st_mode));
        return false;
    }

    const QByteArray name = QFile::encodeName(target);
    bool existed = false;
    if (::stat(name.constData(), &st) == 0) {
        // Replacing a pipe or a device with a plain file would break whatever uses it.
        if (!S_ISREG(st.st_mode)) {
            *why = notAPlainFile(st.st_mode) + QCoreApplication::translate("DiskFile", " Сохранять игру в него нельзя.");
            return false;
        }
        existed = true;
    } else if (errno != ENOENT) {
        *why = QCoreApplication::translate("DiskFile", "Файл не удалось создать: %1.").arg(systemReason(errno, true));
        return false;
    }
    const QString oldKept = existed ? QCoreApplication::translate("DiskFile", " Прежний файл не изменён.") : QString();

    removeStrays(folder, target);
    QByteArray temporary;
    const int fd = openLockedTemporary(target, &temporary);
    if (fd < 0) {
        *why = QCoreApplication::translate("DiskFile", "Файл не удалось создать: %1.").arg(creationReason(errno, folder)) + oldKept;
        return false;
    }
    if (existed)
        ::fchmod(fd, st.st_mode & 07777);
    auto fail = [&](const QString &text) {
        ::unlink(temporary.constData());
        ::close(fd);
        *why = text;
        return false;
    };
    if (const int error = writeAll(fd, bytes); error != 0)
        return fail(QCoreApplication::translate("DiskFile", "Файл не удалось записать: %1.").arg(systemReason(error, true)) + oldKept);
    if (::rename(temporary.constData(), name.constData()) != 0) {
        const int error = errno;
        return fail(existed ? QCoreApplication::translate("DiskFile", "Файл не удалось заменить: %1.").arg(systemReason(error, true)) + oldKept
                            : QCoreApplication::translate("DiskFile", "Файл не удалось создать: %1.").arg(systemReason(error, true)));
    }
    ::close(fd);
    // The new name itself lasts a crash only once the folder is on the disk too.
    if (const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        syncToDisk(dirFd);
        ::close(dirFd);
    }
    return true;
}
