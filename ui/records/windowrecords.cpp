// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowrecords.h"

#include "accountname.h"
#include "clockhold.h"
#include "modalbox.h"
#include "namebox.h"
#include "recordfile.h"
#include "recordsdialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>

namespace {

// Looks a literal up in the "WindowRecords" translation context; the Russian source text is the
// key, and is shown as it stands when no translation is found.
QString tr(const char *text)
{
    return QCoreApplication::translate("WindowRecords", text);
}

} // namespace

WindowRecords::WindowRecords(QWidget *owner, GameWindow &game, QString path)
    : m_owner(owner), m_game(game), m_path(std::move(path))
{
}

void WindowRecords::warn(const QString &text)
{
    // Holds nest: openTable() already has one when read() ends up here, so releasing this one must
    // not be taken as the end of the pause.
    ClockHold hold(m_game);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Rilvo"), text, QMessageBox::Ok, m_owner);
    frameAsBox(box);
    execModal(box, m_owner);
}

std::int64_t WindowRecords::now()
{
    return QDateTime::currentSecsSinceEpoch();
}

std::optional<RecordTable> WindowRecords::change(const std::function<void(RecordTable &)> &edit)
{
    // An empty edit means a plain read, as read() passes; below, it also picks the error text and
    // decides whether a failure still returns a table.
    const RecordFile::Outcome o = RecordFile(m_path).change(edit);
    const QString file = QDir::toNativeSeparators(m_path);
    // Told apart from o.why, so one call can show both boxes, this one first.
    if (!o.aside.isEmpty())
        warn(tr("Файл таблицы рекордов «%1» повреждён. Всё, что удалось из него прочесть, сохранено, "
                "а сам файл переименован в «%2».")
                 .arg(file, QDir::toNativeSeparators(o.aside)));
    if (!o.why.isEmpty()) {
        warn((edit ? tr("Не удалось записать таблицу рекордов в файл «%1».\n%2")
                   : tr("Не удалось прочесть таблицу рекордов из файла «%1».\n%2"))
                 .arg(file, o.why));
        // A table read but not writable is shown as it is; a failed change gives nothing.
        if (edit)
            return std::nullopt;
    }
    return o.table;
}

std::optional<RecordTable> WindowRecords::read()
{
    return change({});
}

std::string WindowRecords::askName(const std::string &suggested)
{
    ClockHold hold(m_game);
    NameBox box(QString::fromStdString(suggested), m_owner);
    execModal(box, m_owner);
    // The result of execModal() is not looked at: the name is taken however the box was closed.
    return box.name().toStdString();
}

void WindowRecords::showRecords(const RecordTable &table, int selected)
{
    ClockHold hold(m_game);
    // «Очистить» goes through change(), so it edits the table handed over by RecordFile, not the
    // one on show, and a failure is told by warn() before the dialog gets nothing back.
    RecordsDialog dialog(table, selected, [this] {
        return change([](RecordTable &t) {
            const std::string name = t.lastName;
            // The reset wipes lastName too, hence the copy taken before it.
            t = {};
            t.lastName = name; // the name offered next stays the player's
        });
    }, m_owner);
    execModal(dialog, m_owner);
}

std::string WindowRecords::accountName()
{
    // Without the leading :: the name would find this member instead of the free function.
    return ::accountName().toStdString();
}

void WindowRecords::openTable()
{
    // Taken before the read so that the clock stays held from a warning about the file through to
    // the table.
    ClockHold hold(m_game);
    if (const std::optional<RecordTable> table = read())
        showRecords(*table, -1);
}
