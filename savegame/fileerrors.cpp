// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileerrors.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

// Turns file modes and errno values into Russian phrases, looked up through
// QCoreApplication::translate in the context "FileErrors". systemReason holds the general table of
// causes; creationReason handles missing rights itself and passes other errors on to it, and the
// Windows code reaches the same table by way of matching errno values. Nothing is kept between
// calls, so the caller passes in the mode or error it has obtained.
QString whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("FileErrors", "папка");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("FileErrors", "именованный канал");
#ifdef S_ISSOCK // Windows has no sockets in its file system
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("FileErrors", "сокет");
#endif
    if (S_ISCHR(mode))
        return QCoreApplication::translate("FileErrors", "символьное устройство");
    if (S_ISBLK(mode))
        return QCoreApplication::translate("FileErrors", "блочное устройство");
    // A regular file would also end here, so the caller must have ruled that out first.
    return QCoreApplication::translate("FileErrors", "особый файл");
}

QString notAPlainFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("FileErrors", "Это папка, а не файл.");
    // The place is filled after translation, so the lookup key stays constant. A FIFO gives "Это
    // не обычный файл, а именованный канал."
    return QCoreApplication::translate("FileErrors", "Это не обычный файл, а %1.").arg(whatItIs(mode));
}

// The flag matters for EACCES and EPERM alone; the other causes read the same for both directions.
QString systemReason(int error, bool writing)
{
    switch (error) {
    case ENOENT: return QCoreApplication::translate("FileErrors", "файл или папка не найдены");
    case EACCES:
    case EPERM: return writing ? QCoreApplication::translate("FileErrors", "нет прав на запись") : QCoreApplication::translate("FileErrors", "нет прав на чтение");
    case EROFS: return QCoreApplication::translate("FileErrors", "файловая система доступна только для чтения");
    case ENOSPC: return QCoreApplication::translate("FileErrors", "на диске нет места");
#ifdef EDQUOT // not in Windows' C library
    case EDQUOT: return QCoreApplication::translate("FileErrors", "превышена дисковая квота");
#endif
    case EFBIG: return QCoreApplication::translate("FileErrors", "превышен допустимый размер файла");
    case EBUSY: return QCoreApplication::translate("FileErrors", "файл занят системой (например, на него смонтирован другой файл)");
    case ETXTBSY: return QCoreApplication::translate("FileErrors", "файл занят другой программой");
    case ENAMETOOLONG: return QCoreApplication::translate("FileErrors", "слишком длинное имя файла");
    case ENOTDIR: return QCoreApplication::translate("FileErrors", "часть пути не является папкой");
    case ELOOP: return QCoreApplication::translate("FileErrors", "слишком много символических ссылок в пути");
    case EISDIR: return QCoreApplication::translate("FileErrors", "это папка");
    case EIO: return QCoreApplication::translate("FileErrors", "ошибка ввода-вывода: возможно, диск повреждён или отключён");
    case EMFILE:
    case ENFILE: return QCoreApplication::translate("FileErrors", "открыто слишком много файлов");
    case ENOMEM: return QCoreApplication::translate("FileErrors", "не хватает памяти");
    // Zero has its own case because strerror would describe it as success.
    case 0: return QCoreApplication::translate("FileErrors", "причина неизвестна");
    default:
        // The number goes in first: it cannot contain a "%", so the second arg still finds only
        // the %2 of the phrase.
        return QCoreApplication::translate("FileErrors", "системная ошибка %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString creationReason(int error, const QString &folder)
{
    if (error == EACCES || error == EPERM)
        return QCoreApplication::translate("FileErrors", "нет прав на запись в папку «%1»").arg(nativePath(folder));
    // Both codes that depend on the flag were handled above, so its value does not affect the
    // result here.
    return systemReason(error, true);
}
