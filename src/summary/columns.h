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
    QString shortHeader; // for a terminal too narrow for `header`
};

// How a row's cells are worded: in full (a file, a wide terminal), or short
// for a narrow terminal (the outcome and the people in fewer letters, the
// time without the year).
enum class Form { Full, Short };

// Where each field of a row stands among the columns.
enum ColumnIndex : int {
    NameColumn,
    FileColumn,
    TimeColumn, // the log's last write: when the run was
    OutcomeColumn,
    QuestionsColumn,
    FirstPeopleColumn, // the seven totals, in people order
    LeadersColumn = FirstPeopleColumn + logformat::PeopleCount,
    ColumnCount
};

// One column per field of a row, ColumnCount of them.
std::vector<Column> columns();
// The row's cells, one per column, as they stand (not made visible). The
// time is local: "2027-01-04 21:05:33" in full, "04.01 21:05" short.
QStringList cellsOf(const Row &row, Form form = Form::Full);
// The row's cell in `column` (a ColumnIndex), the same text as
// cellsOf(row, form)[column], added to the end of `to`.
void appendCell(QString &to, const Row &row, int column, Form form = Form::Full);

} // namespace summary
