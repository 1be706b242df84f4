// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text of a name or a file as a terminal shows it, and the columns it
// takes there (terminaltext.cpp).

#include <QString>

namespace summary {

// The text as a terminal shows it in one line: control characters, line
// and paragraph separators and invisible format characters become visible
// signs (U+2400 …, U+FFFD). What a log's name may hold is left as it is.
QString visible(QStringView text);
// The same added to the end of `to`.
void appendVisible(QString &to, QStringView text);
// Columns a terminal gives the text: 2 for the wide East Asian characters,
// 0 for combining marks, 1 for the rest.
int displayWidth(QStringView text);

} // namespace summary
