#include "savedgame.h"

#include "rounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <limits>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kHeaderFields = 4;

std::int32_t fieldAt(QByteArrayView bytes, int index)
{
    return qFromLittleEndian<std::int32_t>(bytes.data() + 4 * index);
}

QString outOfRange(const QString &what, std::int32_t value, const QString &allowed)
{
    return QStringLiteral("Неверное значение в файле: %1 = %2 (допустимо: %3).")
        .arg(what)
        .arg(value)
        .arg(allowed);
}

// Column 0 must hold exactly one `piece` and nothing else; likewise column 9.
QString checkEndColumn(const SavedGame &g, int column, std::int32_t piece, const QString &name)
{
    int found = 0;
    for (int r = 0; r < kRows; ++r) {
        const std::int32_t kind = g.kinds[r][column];
        if (kind == piece)
            ++found;
        else if (kind != pkEmpty)
            return outOfRange(QStringLiteral("клетка (ряд %1, столбец %2)").arg(r + 1).arg(column + 1),
                              kind, QStringLiteral("в этом столбце только %1 или пусто").arg(name));
    }
    if (found != 1)
        return QStringLiteral("Неверное поле в файле: %1 должен стоять ровно в одном ряду, а не в %2.")
            .arg(name)
            .arg(found);
    return {};
}

QString validate(const SavedGame &g)
{
    if (g.minutes < 0 || g.minutes > 2)
        return outOfRange(QStringLiteral("минуты"), g.minutes, QStringLiteral("от 0 до 2"));
    if (g.seconds < 0 || g.seconds > 59)
        return outOfRange(QStringLiteral("секунды"), g.seconds, QStringLiteral("от 0 до 59"));
    if (g.minutes * 60 + g.seconds > 120)
        return QStringLiteral("Неверное значение в файле: на часах %1:%2, а больше 2:00 не бывает.")
            .arg(g.minutes)
            .arg(g.seconds, 2, 10, QLatin1Char('0'));
    if (g.level < 1)
        return outOfRange(QStringLiteral("уровень"), g.level, QStringLiteral("от 1 до %1")
                                                                  .arg(std::numeric_limits<std::int32_t>::max()));
    if (g.nextKind < pkEmpty || g.nextKind > pkCornerES)
        return outOfRange(QStringLiteral("предложенная труба"), g.nextKind, QStringLiteral("от -1 до 5"));
    if (QString why = checkEndColumn(g, 0, pkSource, QStringLiteral("кран")); !why.isEmpty())
        return why;
    if (QString why = checkEndColumn(g, kColumns - 1, pkDrain, QStringLiteral("бак")); !why.isEmpty())
        return why;
    for (int r = 0; r < kRows; ++r)
        for (int c = 1; c < kColumns - 1; ++c)
            if (g.kinds[r][c] < pkEmpty || g.kinds[r][c] > pkCornerES)
                return outOfRange(QStringLiteral("клетка (ряд %1, столбец %2)").arg(r + 1).arg(c + 1),
                                  g.kinds[r][c], QStringLiteral("от -1 до 5"));
    return {};
}

} // namespace

QByteArray encodeSavedGame(const SavedGame &game)
{
    QByteArray bytes(kSavedGameSize, Qt::Uninitialized);
    char *out = bytes.data();
    auto put = [&out](std::int32_t value) {
        qToLittleEndian(value, out);
        out += 4;
    };
    put(game.minutes);
    put(game.seconds);
    put(game.level);
    put(game.nextKind);
    for (const auto &row : game.kinds)
        for (std::int32_t kind : row)
            put(kind);
    return bytes;
}

std::optional<SavedGame> decodeSavedGame(QByteArrayView bytes, QString *why)
{
    if (bytes.size() < kSavedGameSize) {
        *why = QStringLiteral("Файл слишком короткий: %1 байт вместо %2. "
                              "Это не сохранённая игра или файл повреждён.")
                   .arg(bytes.size())
                   .arg(kSavedGameSize);
        return std::nullopt;
    }
    SavedGame g;
    g.minutes = fieldAt(bytes, 0);
    g.seconds = fieldAt(bytes, 1);
    g.level = fieldAt(bytes, 2);
    g.nextKind = fieldAt(bytes, 3);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            g.kinds[r][c] = fieldAt(bytes, kHeaderFields + r * kColumns + c);
    *why = validate(g);
    if (!why->isEmpty())
        return std::nullopt;
    return g;
}

namespace {

// The kind of a file that is not a regular one, for the message that refuses it.
QString whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("папка");
    if (S_ISFIFO(mode))
        return QStringLiteral("именованный канал");
    if (S_ISSOCK(mode))
        return QStringLiteral("сокет");
    if (S_ISCHR(mode))
        return QStringLiteral("символьное устройство");
    if (S_ISBLK(mode))
        return QStringLiteral("блочное устройство");
    return QStringLiteral("особый файл");
}

QString notAPlainFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("Это папка, а не файл.");
    return QStringLiteral("Это не обычный файл, а %1.").arg(whatItIs(mode));
}

// The cause the system gave for a failed call, in Russian.
QString systemReason(int error, bool writing)
{
    switch (error) {
    case ENOENT: return QStringLiteral("файл или папка не найдены");
    case EACCES:
    case EPERM: return writing ? QStringLiteral("нет прав на запись") : QStringLiteral("нет прав на чтение");
    case EROFS: return QStringLiteral("файловая система доступна только для чтения");
    case ENOSPC: return QStringLiteral("на диске нет места");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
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
        return QStringLiteral("системная ошибка %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace

std::optional<SavedGame> readSavedGame(const QString &path, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        *why = errno == ENOENT ? QStringLiteral("Файл не найден.")
                               : QStringLiteral("Файл не удалось открыть: %1.").arg(systemReason(errno, false));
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
        *why = QStringLiteral("Файл не удалось открыть: %1.").arg(systemReason(errno, false));
        return std::nullopt;
    }
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const mode_t mode = st.st_mode;
        ::close(fd);
        *why = S_ISREG(mode) ? QStringLiteral("Файл не удалось открыть.") : notAPlainFile(mode);
        return std::nullopt;
    }
    // Only the first 336 bytes matter, however large the file is.
    errno = 0;
    const QByteArray bytes = file.read(kSavedGameSize);
    if (file.error() != QFileDevice::NoError) {
        *why = QStringLiteral("Ошибка чтения файла: %1.").arg(systemReason(errno, false));
        return std::nullopt;
    }
    return decodeSavedGame(bytes, why);
}

bool writeSavedGame(const QString &path, const SavedGame &game, QString *why)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        *why = QStringLiteral("Папка «%1» не существует.").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    // Replacing a pipe or a device with a plain file would break whatever uses it. A link to
    // a plain file is fine: the link stays and its target is replaced.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        *why = notAPlainFile(st.st_mode) + QStringLiteral(" Сохранять игру в него нельзя.");
        return false;
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("Файл не удалось создать: %1.").arg(systemReason(errno, true));
        return false;
    }
    const QByteArray bytes = encodeSavedGame(game);
    // Flush before commit: Qt 6.4's commit overlooks a failed final flush (a full disk) and
    // would put the cut-off file in place of the old one.
    errno = 0;
    const bool written = file.write(bytes) == bytes.size() && file.flush()
                         && file.error() == QFileDevice::NoError;
    if (!written) {
        const int error = errno;
        file.cancelWriting();
        file.commit(); // only removes the temporary file
        *why = QStringLiteral("Файл не удалось записать: %1. Прежний файл не изменён.")
                   .arg(systemReason(error, true));
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        // The temporary file is gone and the old file is as it was.
        *why = QStringLiteral("Файл не удалось заменить: %1. Прежний файл не изменён.")
                   .arg(systemReason(errno, true));
        return false;
    }
    return true;
}

SavedGame currentGame()
{
    SavedGame g;
    g.minutes = minutes;
    g.seconds = seconds;
    g.level = level;
    g.nextKind = nextPiece.kind;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            g.kinds[r][c] = board[r][c].kind;
    return g;
}

void startLoadedGame(GameWindow &window, const SavedGame &game)
{
    minutes = game.minutes;
    seconds = game.seconds;
    level = game.level;
    nextPiece.kind = game.nextKind;
    window.setClockInterval(levelInterval(level));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            board[r][c].kind = game.kinds[r][c];
    window.repaintNow();
    window.setCommandEnabled(Command::FileSaveAs1, true);
    window.setCommandEnabled(Command::OpeningWater, true);
    window.startClock();
}
