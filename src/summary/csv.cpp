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
    QStringList lines;
    QStringList header;
    for (const Column &column : cols)
        header << csvCell(column.header, false);
    lines << header.join(u';');
    for (const Row &row : report.rows) {
        const QStringList cells = cellsOf(row);
        QStringList line;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            // Names and file names go into the CSV as they stand, but one
            // row is one line of the file whatever they hold.
            const QString &cell = cells[qsizetype(c)];
            const bool named = c == NameColumn || c == FileColumn;
            line << csvCell(named ? visible(cell) : cell, cols[c].number);
        }
        lines << line.join(u';');
    }
    // UTF-8 with its byte order mark: Excel reads a CSV as UTF-8 only with
    // it, LibreOffice takes it as the encoding too.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

} // namespace summary
