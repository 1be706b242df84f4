// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The columns of a row, the same for the table and the CSV (report.cpp).

#include "summary/summary.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace summary {

struct Column {
    QString header;
    bool right; // numbers line up on their right edge
};

// One column per field of a row.
std::vector<Column> columns();
// The row's cells, one per column, as they stand (not made visible).
QStringList cellsOf(const Row &row);

} // namespace summary
