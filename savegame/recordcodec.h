// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recordtable.h"

#include <QByteArray>
#include <QByteArrayView>

// The records' file: UTF-8 text, one item a line, that a person can read:
//
//   Rilvo records 1
//   games 12
//   levels 30
//   name Вера
//   record 7 2027-01-04T13:45:12Z Вера
//   end
//
// The first line names the format and its version; "name" is the name last entered, and
// each "record" holds the level, the time in UTC and the name, best first. A later version
// may add lines; "end" shows that the file was written to its end.
inline constexpr int kRecordsVersion = 1;
// A table of ten names fits in a few kilobytes; a larger file is not one of ours.
inline constexpr qsizetype kRecordsFileLimit = 64 * 1024;

QByteArray encodeRecords(const RecordTable &table);

struct DecodedRecords {
    // What could be read: every line that parses, in the table's order.
    RecordTable table;
    // Something could not be read: cut short, not text, a line that does not parse, values
    // that no game makes.
    bool damaged = false;
    // Written by a later version: read as far as this one understands it, never written.
    bool newer = false;
};

DecodedRecords decodeRecords(QByteArrayView bytes);
