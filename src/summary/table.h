// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The summary as a table for a terminal (table.cpp).

#include "summary/report.h"

#include <QString>

namespace summary {

QString table(const Report &report);

} // namespace summary
