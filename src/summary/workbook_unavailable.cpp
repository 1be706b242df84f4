// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A build without libxlsxwriter: no workbook, and --xlsx says so.

#include "summary/workbook.h"

namespace summary {

bool canWriteWorkbook()
{
    return false;
}

QByteArray workbook(const Report &, QString &why)
{
    why = QStringLiteral("эта сборка программы не записывает таблицы .xlsx");
    return {};
}

} // namespace summary
