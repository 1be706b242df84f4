// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The columns of a row, the same for the table and the CSV (columns.cpp).

#include "log/logformat.h"
#include "summary/report.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace summary {

struct Column {
    QString header;
    bool number; // holds numbers: they line up on their right edge, and a CSV takes them as they are
};

// Where each field of a row stands among the columns.
enum ColumnIndex : int {
    NameColumn,
    FileColumn,
    OutcomeColumn,
    QuestionsColumn,
    FirstPeopleColumn, // the seven totals, in people order
    LeadersColumn = FirstPeopleColumn + logformat::PeopleCount,
    ColumnCount
};

// One column per field of a row, ColumnCount of them.
std::vector<Column> columns();
// The row's cells, one per column, as they stand (not made visible).
QStringList cellsOf(const Row &row);

} // namespace summary
