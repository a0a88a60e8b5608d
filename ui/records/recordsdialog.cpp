// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordsdialog.h"

#include "boxframe.h"
#include "modalbox.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Lists the records in a table with the totals below it, and lets the player clear them. The
// constructor builds the widgets and calls show to fill them; askToClear calls show again with the
// table that the m_clear callback returns. The dialog keeps no copy of the records, so what show
// writes into the widgets is all it has. Times are kept as seconds since the epoch and become
// local time only as text.
QString recordTimeText(std::int64_t time)
{
    return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

RecordsDialog::RecordsDialog(const RecordTable &records, int selected,
                             std::function<std::optional<RecordTable>()> clear, QWidget *owner)
    : QDialog(owner, kBoxFlags), m_clear(std::move(clear))
{
    setObjectName(QStringLiteral("RecordsDialog"));
    setWindowTitle(tr("Рекорды"));
    auto *layout = new QVBoxLayout(this);

    table = new QTableWidget(0, 3, this);
    table->setObjectName(QStringLiteral("RecordsTable"));
    table->setAccessibleName(tr("Десять лучших результатов"));
    table->setHorizontalHeaderLabels({tr("Имя"), tr("Уровень"), tr("Дата и время")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then moves on to the buttons instead of from cell to cell.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // With fixed rows, the default height read below holds for each of them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    const int nameWidth = table->fontMetrics().averageCharWidth() * 24;
    // High enough for the header, kRecordRows rows and both frame edges, so a full table needs no
    // vertical scrolling.
    table->setMinimumSize(nameWidth + 260, table->horizontalHeader()->sizeHint().height() + rowHeight * kRecordRows
                                                + 2 * table->frameWidth());

    totals = new QLabel(this);
    totals->setObjectName(QStringLiteral("RecordsTotals"));
    totals->setWordWrap(true);
    readOnlyNote = new QLabel(tr("Таблицу нельзя изменить: её файл записан более новой версией игры."), this);
    readOnlyNote->setWordWrap(true);
    readOnlyNote->setVisible(records.readOnly);

    auto *buttons = new QDialogButtonBox(this);
    clearButton = buttons->addButton(tr("Очистить"), QDialogButtonBox::ResetRole);
    closeButton = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    closeButton->setDefault(true);
    // A focused auto-default button would answer Return. With that off, Return goes to the default
    // button and closes the dialog, even when the focus is here.
    clearButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(clearButton, &QPushButton::clicked, this, &RecordsDialog::askToClear);

    layout->addWidget(table);
    layout->addWidget(totals);
    layout->addWidget(readOnlyNote);
    layout->addWidget(buttons);
    // Filled before the size is fixed below, because the size hint depends on the texts.
    show(records, selected);
    table->setFocus();
    // Fixed before it is shown, so that the window manager offers no maximise button.
    setFixedSize(sizeHint());
    frameBoxOfOwner(this, owner);
}

// Fills the widgets and does not put the dialog on the screen, unlike QWidget's show without
// arguments. It can be called again, as it replaces all rows, the totals and the state of the
// clear button.
void RecordsDialog::show(const RecordTable &records, int selected)
{
    table->clearContents();
    // The rows must exist before setItem, which has no effect outside the table's range.
    table->setRowCount(int(records.rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const Record &record = records.rows[std::size_t(r)];
        const QString cells[] = {QString::fromStdString(record.name), QString::number(record.level),
                                 recordTimeText(record.time)};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item, and clearContents deletes it at the next
            // filling.
            table->setItem(r, c, item);
        }
    }
    const QString totalsText = tr("Сыграно игр: %1. Пройдено уровней: %2.")
                                   .arg(qint64(records.gamesPlayed))
                                   .arg(qint64(records.levelsWon));
    // Without records the totals still follow the notice, since games may have been played without
    // a result entering the table.
    totals->setText(records.rows.empty() ? tr("Рекордов пока нет.") + u' ' + totalsText : totalsText);
    // A screen reader reads the totals with the table.
    table->setAccessibleDescription(totals->text());
    // Games played count as something to clear even when there are no rows: 3 games and no record
    // leave the button enabled, unless the table is read-only.
    clearButton->setEnabled(!records.readOnly && (records.gamesPlayed != 0 || !records.rows.empty()));
    // A selected index outside the rows, such as -1, marks no row.
    if (selected >= 0 && selected < table->rowCount()) {
        table->setCurrentCell(selected, 0);
        table->selectRow(selected);
    } else if (table->rowCount() > 0) {
        // The keys start on the first row, without marking it as the player's.
        table->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    }
}

void RecordsDialog::askToClear()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("Rilvo"),
                         tr("Очистить таблицу рекордов? Результаты и итоги будут удалены."),
                         QMessageBox::Yes | QMessageBox::No, this);
    // Return on the question then keeps the records.
    question.setDefaultButton(QMessageBox::No);
    frameAsBox(question);
    if (execModal(question, this) != QMessageBox::Yes)
        return;
    // Without a returned table the old rows stay in view. After a clearing there is no result to
    // mark, hence -1.
    if (const std::optional<RecordTable> cleared = m_clear())
        show(*cleared, -1);
    // Clearing can disable the button that had the focus, so the focus goes back to the table.
    table->setFocus();
}
