// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The temporary names of a save, the same on every system.
#include "diskfile.h"
#include "diskfile_p.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdint>

namespace {

// Marks the temporary files of one target: a hash of its name, so that the mark is short.
QString targetTag(const QString &target)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : QFileInfo(target).fileName().toUtf8()) {
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0'));
}

const QString kTemporaryStart = QStringLiteral(".rilvo-");
constexpr int kRandomLetters = 6;

QString temporaryStart(const QString &target)
{
    return kTemporaryStart + targetTag(target) + QLatin1Char('-');
}

} // namespace

QString temporarySaveName(const QString &target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < kRandomLetters; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return QFileInfo(target).absoluteDir().filePath(temporaryStart(target) + suffix);
}

QString temporarySavePattern(const QString &target)
{
    return temporaryStart(target) + QString(kRandomLetters, QLatin1Char('?'));
}
