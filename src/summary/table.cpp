// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary as a table for a terminal.

#include "summary/table.h"

#include "log/logformat.h"
#include "summary/columns.h"
#include "summary/terminaltext.h"

#include <algorithm>
#include <array>

namespace summary {
namespace {

// Lays out rows of cells in columns two blanks apart, each as wide as its
// widest cell: no name is ever cut, however long.
QString layout(const std::vector<Column> &cols, const std::vector<QStringList> &rows)
{
    std::vector<int> widths(cols.size());
    for (std::size_t c = 0; c < cols.size(); ++c)
        widths[c] = displayWidth(cols[c].header);
    std::vector<std::vector<QString>> shown;
    shown.reserve(rows.size());
    for (const QStringList &cells : rows) {
        std::vector<QString> line;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            line.push_back(visible(cells[qsizetype(c)]));
            widths[c] = std::max(widths[c], displayWidth(line.back()));
        }
        shown.push_back(std::move(line));
    }
    QString text;
    auto addLine = [&](auto cellAt) {
        QString line;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const QString cell = cellAt(c);
            const QString fill(widths[c] - displayWidth(cell), u' ');
            if (c > 0)
                line += QStringLiteral("  ");
            line += cols[c].number ? fill + cell : cell + fill;
        }
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    };
    addLine([&](std::size_t c) { return cols[c].header; });
    for (const auto &line : shown)
        addLine([&](std::size_t c) { return line[c]; });
    return text;
}
} // namespace

QString table(const Report &report)
{
    QString text
        = QStringLiteral("Протоколы в папке «%1»: %2.\n").arg(visible(report.folder)).arg(report.rows.size());
    if (report.rows.empty())
        return text;
    std::vector<QStringList> rows;
    rows.reserve(report.rows.size());
    std::array<int, logformat::PeopleCount> led {};
    int shared = 0;
    int none = 0;
    for (const Row &row : report.rows) {
        rows.push_back(cellsOf(row));
        const std::vector<int> ahead = leaders(row.run.totals);
        for (int p : ahead)
            ++led[p];
        if (ahead.size() > 1)
            ++shared;
        if (ahead.empty())
            ++none;
    }
    text += u'\n' + layout(columns(), rows) + u'\n';

    std::vector<QStringList> counts;
    for (int p = 0; p < logformat::PeopleCount; ++p)
        counts.push_back({ logformat::peopleNames()[p], QString::number(led[p]) });
    text += layout(
        { { QStringLiteral("Народ"), false }, { QStringLiteral("Впереди в прогонах"), true } }, counts);
    if (shared > 0)
        text += QStringLiteral("Прогонов, где впереди несколько народов поровну (засчитаны каждому): %1.\n")
                    .arg(shared);
    if (none > 0)
        text += QStringLiteral("Прогонов, где все семь итогов равны (впереди никого): %1.\n").arg(none);
    return text;
}

} // namespace summary
