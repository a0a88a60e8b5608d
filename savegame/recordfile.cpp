// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordfile.h"

#include "diskfile.h"
#include "recordcodec.h"
#include "recordlock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RecordFile", text);
}

// How long a change waits for another game's: a change takes milliseconds.
constexpr int kLockWait = 10'000;

// A name beside the file that says what it holds and when it was set aside.
QString asideName(const QString &path)
{
    const QFileInfo file(path);
    const QString start = file.completeBaseName() + QStringLiteral("-damaged-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    QString name = start + suffix;
    for (int n = 2; QFileInfo::exists(file.dir().filePath(name)); ++n)
        name = start + u'-' + QString::number(n) + suffix;
    return file.dir().filePath(name);
}

} // namespace

RecordFile::RecordFile(QString path) : m_path(std::move(path)) {}

QString RecordFile::standardPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("records.txt"));
}

RecordFile::Outcome RecordFile::readLocked()
{
    Outcome out;
    if (!QFileInfo(m_path).isSymLink() && !QFileInfo::exists(m_path)) {
        out.table = RecordTable{};
        return out;
    }
    QString why;
    const std::optional<QByteArray> bytes = readFileStart(m_path, kRecordsFileLimit + 1, &why);
    if (!bytes) {
        out.why = why;
        return out;
    }
    DecodedRecords decoded = decodeRecords(*bytes);
    if (bytes->size() > kRecordsFileLimit)
        decoded.damaged = true;
    out.table = decoded.table;
    if (decoded.newer || !decoded.damaged)
        return out;
    // The whole file goes aside, so that nothing in it is lost, and what was read takes its place.
    const QString aside = asideName(m_path);
    if (!QFile::rename(m_path, aside)) {
        out.table->readOnly = true;
        out.why = tr("Файл повреждён, и отложить его в сторону не удалось; он оставлен как есть.");
        return out;
    }
    out.aside = aside;
    if (!replaceFile(m_path, encodeRecords(*out.table), &why))
        out.why = why;
    return out;
}

RecordFile::Outcome RecordFile::read()
{
    return change({});
}

RecordFile::Outcome RecordFile::change(const std::function<void(RecordTable &)> &edit)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const RecordLock lock(m_path + QStringLiteral(".lock"), kLockWait);
    // A lock that cannot even be made (a folder that takes no file, a full disk) is left
    // out: the write then fails with the cause a saved game gives.
    if (lock.state() == RecordLock::Busy) {
        Outcome out;
        out.why = tr("Файл занят другой запущенной игрой.");
        return out;
    }
    Outcome out = readLocked();
    if (!edit || !out.table || !out.why.isEmpty())
        return out;
    if (out.table->readOnly) {
        out.why = tr("Файл записан более новой версией игры; эта версия его не меняет.");
        return out;
    }
    RecordTable changed = *out.table;
    edit(changed);
    QString why;
    if (!replaceFile(m_path, encodeRecords(changed), &why)) {
        out.why = why;
        return out;
    }
    out.table = changed;
    return out;
}
