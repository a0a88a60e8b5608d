#include "savedgame.h"

#include "rounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <limits>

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
    if (g.level < 1 || g.level == std::numeric_limits<std::int32_t>::max())
        return outOfRange(QStringLiteral("уровень"), g.level, QStringLiteral("от 1 до %1")
                                                                  .arg(std::numeric_limits<std::int32_t>::max() - 1));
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

std::optional<SavedGame> readSavedGame(const QString &path, QString *why)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *why = QStringLiteral("Файл не найден.");
        return std::nullopt;
    }
    if (info.isDir()) {
        *why = QStringLiteral("Это папка, а не файл.");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("Файл не удалось открыть: нет прав на чтение.");
        return std::nullopt;
    }
    // Only the first 336 bytes matter, however large the file is.
    const QByteArray bytes = file.read(kSavedGameSize);
    if (file.error() != QFileDevice::NoError) {
        *why = QStringLiteral("Ошибка чтения файла.");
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
    if (info.isDir()) {
        *why = QStringLiteral("Это папка, а не файл.");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("Файл не удалось создать: нет прав на запись в эту папку.");
        return false;
    }
    const QByteArray bytes = encodeSavedGame(game);
    // Flush before commit: Qt 6.4's commit overlooks a failed final flush (a full disk) and
    // would put the cut-off file in place of the old one.
    const bool written = file.write(bytes) == bytes.size() && file.flush()
                         && file.error() == QFileDevice::NoError;
    if (!written)
        file.cancelWriting();
    if (!file.commit()) {
        // The temporary file is gone and the old file is as it was.
        *why = QStringLiteral("Не удалось записать файл: возможно, на диске нет места. "
                              "Прежний файл не изменён.");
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
