// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "savedgame.h"

#include "diskfile.h"

// Joins the codec to the disk, with Qt's types on the outside and standard ones inside. Writing
// encodes the whole game before replaceFile gets it; reading passes what readFileStart returns to
// the decoder, which refuses a file that is too short.
QByteArray encodeSavedGame(const SavedGame &game)
{
    const SavedGameBytes bytes = encodeGame(game);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// `why` is set on success too, to an empty string.
std::optional<SavedGame> decodeSavedGame(QByteArrayView bytes, QString *why)
{
    std::string reason;
    std::optional<SavedGame> game =
        decodeGame(reinterpret_cast<const unsigned char *>(bytes.data()), std::size_t(bytes.size()), &reason);
    *why = QString::fromStdString(reason);
    return game;
}

std::optional<SavedGame> readSavedGame(const QString &path, QString *why)
{
    // Only the first kSavedGameBytes matter, however large the file is.
    const std::optional<QByteArray> bytes = readFileStart(path, qsizetype(kSavedGameBytes), why);
    // readFileStart has already put its reason in `why`.
    if (!bytes)
        return std::nullopt;
    return decodeSavedGame(*bytes, why);
}

bool writeSavedGame(const QString &path, const SavedGame &game, QString *why)
{
    return replaceFile(path, encodeSavedGame(game), why);
}
