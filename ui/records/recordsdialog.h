// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recordtable.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

// «Рекорды»: the ten best results, as a table with its headers that the keys and a screen
// reader go through, the totals under it, «Очистить» and «Закрыть». Return and Esc close it.
class RecordsDialog : public QDialog
{
    Q_OBJECT
public:
    // clear empties the table on disk and returns it as written, or nothing when it failed.
    RecordsDialog(const RecordTable &table, int selected, std::function<std::optional<RecordTable>()> clear,
                  QWidget *owner);

    QTableWidget *table;
    QLabel *totals;
    QLabel *readOnlyNote;
    QPushButton *clearButton;
    QPushButton *closeButton;

private:
    void show(const RecordTable &records, int selected);
    void askToClear();
    std::function<std::optional<RecordTable>()> m_clear;
};

// The date and time of a result as the table shows it, in local time.
QString recordTimeText(std::int64_t time);
