// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary as CSV for a spreadsheet.

#include "summary/csv.h"

#include "summary/columns.h"
#include "summary/terminaltext.h"

namespace summary {
namespace {

// A cell of the CSV. Quoted where the separator, a quote or a line end
// would otherwise split it, or blanks at its ends be lost. A text that a
// spreadsheet would take for a formula (= + - @ at its start) gets an
// apostrophe in front, the spreadsheets' own sign for "this is text".
QString csvCell(const QString &text, bool number)
{
    if (number)
        return text;
    QString cell = text;
    if (!cell.isEmpty() && (cell[0] == u'=' || cell[0] == u'+' || cell[0] == u'-' || cell[0] == u'@'))
        cell.prepend(u'\'');
    if (cell.contains(u';') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')
        || cell.startsWith(u' ') || cell.endsWith(u' ')) {
        cell.replace(u'"', QStringLiteral("\"\""));
        cell = u'"' + cell + u'"';
    }
    return cell;
}
} // namespace

QByteArray csv(const Report &report)
{
    const std::vector<Column> cols = columns();
    // UTF-8 with its byte order mark: Excel reads a CSV as UTF-8 only with
    // it, LibreOffice takes it as the encoding too. Each line is made and
    // added at once, so that only the file's bytes grow with the rows.
    QByteArray bytes("\xEF\xBB\xBF");
    QString line;
    QString cell;
    const auto endLine = [&] {
        bytes += line.toUtf8();
        bytes += "\r\n";
        line.resize(0);
    };
    for (std::size_t c = 0; c < cols.size(); ++c) {
        if (c > 0)
            line += u';';
        line += csvCell(cols[c].header, false);
    }
    endLine();
    for (const Row &row : report.rows) {
        for (std::size_t c = 0; c < cols.size(); ++c) {
            if (c > 0)
                line += u';';
            // Names and file names go into the CSV as they stand, but one
            // row is one line of the file whatever they hold.
            cell.resize(0);
            const bool named = c == NameColumn || c == FileColumn;
            if (named)
                appendVisible(cell, c == NameColumn ? QStringView(row.run.name) : QStringView(row.file));
            else
                appendCell(cell, row, int(c));
            line += csvCell(cell, cols[c].number);
        }
        endLine();
    }
    return bytes;
}

} // namespace summary
