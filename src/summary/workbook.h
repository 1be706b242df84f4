// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The summary as an Excel workbook (.xlsx) for a spreadsheet, made with
// libxlsxwriter (workbook.cpp) where the build has it, else nothing
// (workbook_unavailable.cpp). Unlike the CSV, every cell has its type: a
// name is text exactly as the log holds it («007», «=1+2», «-5» stay so,
// no apostrophe), a total a number, the time a date and time. A second
// sheet counts the whole runs each people led, with their share and a
// bar chart. The first sheet prints landscape, one page wide, its header
// row on every page.

#include "summary/report.h"

#include <QByteArray>
#include <QString>

namespace summary {

// True where the build can make a workbook.
bool canWriteWorkbook();

// The workbook's bytes, or empty with `why` (lower case, no full stop).
QByteArray workbook(const Report &report, QString &why);

} // namespace summary
