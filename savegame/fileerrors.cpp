// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileerrors.h"

#include <QDir>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

// Turns a file's mode bits or an errno into the Russian words the player reads. The reasons are
// fragments without a capital or a full stop, since callers put them after a colon in a sentence
// of their own; notAPlainFile gives a whole sentence, built on whatItIs. Nothing here keeps state,
// and creationReason hands on to systemReason each cause it has no wording for.
QString whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("папка");
    if (S_ISFIFO(mode))
        return QStringLiteral("именованный канал");
#ifdef S_ISSOCK // Windows has no sockets in its file system
    if (S_ISSOCK(mode))
        return QStringLiteral("сокет");
#endif
    if (S_ISCHR(mode))
        return QStringLiteral("символьное устройство");
    if (S_ISBLK(mode))
        return QStringLiteral("блочное устройство");
    return QStringLiteral("особый файл");
}

QString notAPlainFile(mode_t mode)
{
    // A folder is answered here, so the word that whatItIs has for it never reaches the sentence
    // below.
    if (S_ISDIR(mode))
        return QStringLiteral("Это папка, а не файл.");
    return QStringLiteral("Это не обычный файл, а %1.").arg(whatItIs(mode));
}

// `writing` changes the wording only for EACCES and EPERM; the other causes read the same both
// ways.
QString systemReason(int error, bool writing)
{
    switch (error) {
    case ENOENT: return QStringLiteral("файл или папка не найдены");
    case EACCES:
    case EPERM: return writing ? QStringLiteral("нет прав на запись") : QStringLiteral("нет прав на чтение");
    case EROFS: return QStringLiteral("файловая система доступна только для чтения");
    case ENOSPC: return QStringLiteral("на диске нет места");
#ifdef EDQUOT // not in Windows' C library
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
#endif
    case EFBIG: return QStringLiteral("превышен допустимый размер файла");
    case EBUSY: return QStringLiteral("файл занят системой (например, на него смонтирован другой файл)");
    case ETXTBSY: return QStringLiteral("файл занят другой программой");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case ENOTDIR: return QStringLiteral("часть пути не является папкой");
    case ELOOP: return QStringLiteral("слишком много символических ссылок в пути");
    case EISDIR: return QStringLiteral("это папка");
    case EIO: return QStringLiteral("ошибка ввода-вывода: возможно, диск повреждён или отключён");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case 0: return QStringLiteral("причина неизвестна");
    default:
        // The number stays beside the text, and strerror answers in the local 8-bit encoding,
        // hence fromLocal8Bit.
        return QStringLiteral("системная ошибка %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Missing rights name the folder, because a new file has none of its own yet.
QString creationReason(int error, const QString &folder)
{
    if (error == EACCES || error == EPERM)
        return QStringLiteral("нет прав на запись в папку «%1»").arg(nativePath(folder));
    return systemReason(error, true);
}
