// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The summary as CSV for a spreadsheet (csv.cpp): UTF-8 with its byte
// order mark, ";" between the cells, CR LF after every row.

#include "summary/report.h"

#include <QByteArray>

namespace summary {

QByteArray csv(const Report &report);

} // namespace summary
