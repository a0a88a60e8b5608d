// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "savedgame.h"

#include "diskfile.h"

#include <QCoreApplication>

namespace {

// The reason in the player's language: each text translated, then its places filled in one pass.
QString translated(const CodecReason &reason)
{
    // A reason not marked for translation passes through as it stands, and its args are not looked
    // at.
    if (!reason.translated)
        return QString::fromStdString(reason.text);
    const QString text = QCoreApplication::translate("GameCodec", reason.text.c_str());
    QString out;
    // A place is a percent sign and one digit: %1 takes args[0], and %12 is %1 followed by a plain
    // 2. What is filled in goes straight to out and is not scanned again, so a percent sign inside
    // an argument stays text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        // digitValue() gives -1 for anything but a digit, so a non-digit makes place -2 and %0
        // makes it -1; both fail the test below and the percent sign is kept.
        const int place = next.digitValue() - 1;
        if (text[i] == QLatin1Char('%') && place >= 0 && std::size_t(place) < reason.args.size()) {
            // An argument is a reason too, translated or not by its own flag.
            out += translated(reason.args[std::size_t(place)]);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

QByteArray encodeSavedGame(const SavedGame &game)
{
    const SavedGameBytes bytes = encodeGame(game);
    // This constructor copies, so the result outlives the local bytes.
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

std::optional<SavedGame> decodeSavedGame(QByteArrayView bytes, QString *why)
{
    CodecReason reason;
    std::optional<SavedGame> game =
        decodeGame(reinterpret_cast<const unsigned char *>(bytes.data()), std::size_t(bytes.size()), &reason);
    *why = game ? QString() : translated(reason);
    return game;
}

std::optional<SavedGame> readSavedGame(const QString &path, QString *why)
{
    // Only the first kSavedGameBytes matter, however large the file is.
    const std::optional<QByteArray> bytes = readFileStart(path, qsizetype(kSavedGameBytes), why);
    if (!bytes)
        return std::nullopt;
    return decodeSavedGame(*bytes, why);
}

bool writeSavedGame(const QString &path, const SavedGame &game, QString *why)
{
    return replaceFile(path, encodeSavedGame(game), why);
}
