// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The evening at a glance (evening.cpp): for each people how many whole
// runs it led and its share of them, the unfinished runs counted apart.
// The terminal table's footer and the window's bars say the same.

#include "log/logformat.h"
#include "summary/report.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace summary {

struct Evening {
    // The whole runs each people was ahead in; a tie counts for each of
    // the peoples in it, a run with all seven totals equal for none.
    std::array<int, logformat::PeopleCount> led {};
    int runs = 0;
    int whole = 0; // completed
    int aborted = 0;
    int cut = 0;
    int shared = 0; // whole runs with several peoples ahead
    int none = 0; // whole runs with nobody ahead
};

Evening eveningOf(const std::vector<Row> &rows);

// A people's share of the whole runs: "25 %", or "—" when none is whole.
QString shareText(int led, int whole);

// The sentences under the counts, one each: the whole runs of all, and
// where there are any, the unfinished, the ties, the runs without a lead.
QStringList eveningLines(const Evening &evening);

} // namespace summary
