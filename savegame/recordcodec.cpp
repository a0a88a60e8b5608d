// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordcodec.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {

const QByteArray kMagic = QByteArrayLiteral("Rilvo records ");
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ssZ");

// Times in UTC through ISO text alone: a Qt without time zones (the browser's) has no
// QTimeZone::utc(), and Qt 6.4 no other UTC zone.
const QDateTime kEpoch = QDateTime::fromString(QStringLiteral("1970-01-01T00:00:00Z"), Qt::ISODate);

QString timeText(std::int64_t time)
{
    return kEpoch.addSecs(time).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

std::optional<std::int64_t> timeOf(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return time.toSecsSinceEpoch();
}

// A count of 0 or more in plain decimal digits.
std::optional<qint64> countOf(const QString &text, qint64 most)
{
    static const QRegularExpression digits(QStringLiteral("^(0|[1-9][0-9]{0,18})$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value > most)
        return std::nullopt;
    return value;
}

// A record's level is one whose field was played after a win: 2 or more.
std::optional<Record> recordOf(const QString &rest)
{
    const QStringList parts = rest.split(u' ');
    if (parts.size() < 3)
        return std::nullopt;
    const std::optional<qint64> level = countOf(parts[0], std::numeric_limits<std::int32_t>::max());
    const std::optional<std::int64_t> time = timeOf(parts[1]);
    const std::string name = rest.section(u' ', 2).toStdString();
    if (!level || *level < 2 || !time || name.empty() || cleanName(name) != name)
        return std::nullopt;
    return Record{name, std::int32_t(*level), *time};
}

} // namespace

QByteArray encodeRecords(const RecordTable &table)
{
    QByteArray out = kMagic + QByteArray::number(kRecordsVersion) + '\n';
    out += "games " + QByteArray::number(qint64(table.gamesPlayed)) + '\n';
    out += "levels " + QByteArray::number(qint64(table.levelsWon)) + '\n';
    if (!table.lastName.empty())
        out += "name " + QByteArray::fromStdString(table.lastName) + '\n';
    for (const Record &r : table.rows)
        out += "record " + QByteArray::number(r.level) + ' ' + timeText(r.time).toLatin1() + ' '
               + QByteArray::fromStdString(r.name) + '\n';
    out += "end\n";
    return out;
}

DecodedRecords decodeRecords(QByteArrayView bytes)
{
    DecodedRecords read;
    bool &damaged = read.damaged;
    // A last line without its end was cut short.
    QList<QByteArrayView> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            damaged = true;
            lines.append(bytes.sliced(start));
            break;
        }
        lines.append(bytes.sliced(start, end - start));
        start = end + 1;
    }
    if (lines.isEmpty() || !lines[0].startsWith(kMagic)) {
        read.damaged = true;
        // Not even the first line: still, any record in it is kept.
    } else {
        const std::optional<qint64> version = countOf(QString::fromLatin1(lines[0].sliced(kMagic.size())), 1'000'000);
        if (!version || *version < 1)
            damaged = true;
        else if (*version > kRecordsVersion)
            read.newer = true;
        lines.removeFirst();
    }
    bool games = false, levels = false, name = false, ended = false;
    for (QByteArrayView raw : lines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decode(raw);
        if (decode.hasError() || line.contains(QChar(0))) {
            damaged = true;
            continue;
        }
        if (ended) { // nothing follows the end
            damaged = true;
            continue;
        }
        const QString key = line.section(u' ', 0, 0);
        const QString rest = line.section(u' ', 1);
        bool parsed = false;
        if (key == u"games" && !games) {
            const std::optional<qint64> n = countOf(rest, std::numeric_limits<qint64>::max());
            if ((parsed = n.has_value()))
                read.table.gamesPlayed = *n;
            games = parsed;
        } else if (key == u"levels" && !levels) {
            const std::optional<qint64> n = countOf(rest, std::numeric_limits<qint64>::max());
            if ((parsed = n.has_value()))
                read.table.levelsWon = *n;
            levels = parsed;
        } else if (key == u"name" && !name) {
            const std::string text = rest.toStdString();
            parsed = name = !text.empty() && cleanName(text) == text;
            if (parsed)
                read.table.lastName = text;
        } else if (key == u"record") {
            if (const std::optional<Record> r = recordOf(rest); (parsed = r.has_value()))
                read.table.rows.push_back(*r);
        } else if (line == u"end") {
            parsed = ended = true;
        } else if (read.newer) {
            parsed = true; // a later version's line
        }
        damaged = damaged || !parsed;
    }
    damaged = damaged || !ended || (!read.newer && !(games && levels));
    // Rows out of order or more than ten: not what this game writes, but each is kept.
    const RecordTable asRead = read.table;
    sortRecords(read.table);
    damaged = damaged || read.table.rows != asRead.rows;
    // Each game in the table counted in the totals, and each won a level at least.
    // Raised to what the rows show, so that the table written anew is whole.
    if (read.table.gamesPlayed < qint64(asRead.rows.size()) || read.table.levelsWon < read.table.gamesPlayed) {
        damaged = true;
        read.table.gamesPlayed = std::max<std::int64_t>(read.table.gamesPlayed, qint64(asRead.rows.size()));
        read.table.levelsWon = std::max(read.table.levelsWon, read.table.gamesPlayed);
    }
    read.table.readOnly = read.newer;
    return read;
}
