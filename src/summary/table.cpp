// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary as a table for a terminal.

#include "summary/table.h"

#include "log/logformat.h"
#include "summary/columns.h"
#include "summary/evening.h"
#include "summary/terminaltext.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace summary {
namespace {

// Names and files are never cut below this.
constexpr int MinFlexible = 6;

// How the rows are laid out: which columns, in which words, how far apart.
struct Shape {
    std::vector<int> shown; // column indices, in order
    Form form = Form::Full;
    int gap = 2;
    bool cut = false; // names and files may be cut to fit
};

// The text cut to `width` columns, its end replaced by «…»; or its start,
// `fromStart`, for a file, whose end (".2.log") tells runs of one name
// apart.
QString cutTo(const QString &text, int width, bool fromStart = false)
{
    if (displayWidth(text) <= width)
        return text;
    // The characters, a surrogate pair as one.
    std::vector<QStringView> characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        characters.push_back(QStringView(text).sliced(i, units));
        i += units - 1;
    }
    if (fromStart)
        std::reverse(characters.begin(), characters.end());
    std::vector<QStringView> kept;
    int used = 0;
    for (const QStringView character : characters) {
        const int w = displayWidth(character);
        if (used + w > width - 1)
            break;
        kept.push_back(character);
        used += w;
    }
    if (fromStart)
        std::reverse(kept.begin(), kept.end());
    QString cut;
    for (const QStringView character : kept)
        cut += character;
    return fromStart ? u'…' + cut : cut + u'…';
}

struct Laid {
    std::vector<QString> headers;
    std::vector<std::vector<QString>> cells; // [row][shown column]
    std::vector<int> widths;
    int total = 0;
};

// The cells of every row in `shape`, made visible, and the widths they take.
Laid lay(const Shape &shape, const std::vector<Column> &cols, const std::vector<QStringList> &rows,
    const std::vector<bool> &sharedName)
{
    Laid laid;
    const std::size_t n = shape.shown.size();
    laid.widths.assign(n, 0);
    for (std::size_t c = 0; c < n; ++c) {
        const Column &column = cols[std::size_t(shape.shown[c])];
        laid.headers.push_back(shape.form == Form::Full ? column.header : column.shortHeader);
        laid.widths[c] = displayWidth(laid.headers.back());
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<QString> line;
        for (std::size_t c = 0; c < n; ++c) {
            const int index = shape.shown[c];
            // Where the file column is there for the runs of one name, the
            // other runs leave it empty.
            const bool blank = index == FileColumn && shape.form == Form::Short && !sharedName[r];
            line.push_back(blank ? QString() : visible(rows[r][index]));
            laid.widths[c] = std::max(laid.widths[c], displayWidth(line.back()));
        }
        laid.cells.push_back(std::move(line));
    }
    laid.total = std::accumulate(laid.widths.begin(), laid.widths.end(), 0) + shape.gap * int(n - 1);
    return laid;
}

// Narrows the name and file columns until the rows fit `width`: the name
// down to what still tells most names apart, then the file, whose end is
// what matters, then the name down to MinFlexible; false when that is not
// enough.
bool narrow(const Shape &shape, Laid &laid, int width)
{
    const auto at = [&](int index) {
        const auto found = std::find(shape.shown.begin(), shape.shown.end(), index);
        return found == shape.shown.end() ? -1 : int(found - shape.shown.begin());
    };
    const int name = at(NameColumn);
    const int file = at(FileColumn);
    constexpr int TellingName = 20;
    for (const auto &[column, least] : { std::pair { name, TellingName }, std::pair { file, MinFlexible },
             std::pair { name, MinFlexible } }) {
        if (column < 0)
            continue;
        int &w = laid.widths[std::size_t(column)];
        const int spare = std::min(laid.total - width, w - least);
        if (spare > 0) {
            w -= spare;
            laid.total -= spare;
        }
    }
    if (laid.total > width)
        return false;
    for (const int c : { name, file }) {
        if (c < 0)
            continue;
        const std::size_t column = std::size_t(c);
        laid.headers[column] = cutTo(laid.headers[column], laid.widths[column]);
        for (auto &line : laid.cells)
            line[column] = cutTo(line[column], laid.widths[column], c == file);
    }
    return true;
}

QString render(const Shape &shape, const std::vector<Column> &cols, const Laid &laid)
{
    QString text;
    const QString gap(shape.gap, u' ');
    auto addLine = [&](const std::vector<QString> &cells) {
        QString line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const QString fill(laid.widths[c] - displayWidth(cells[c]), u' ');
            if (c > 0)
                line += gap;
            line += cols[std::size_t(shape.shown[c])].number ? fill + cells[c] : cells[c] + fill;
        }
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    };
    addLine(laid.headers);
    for (const auto &line : laid.cells)
        addLine(line);
    return text;
}

// The shapes tried in turn for a width, from all columns in full to the
// fewest.
std::vector<Shape> shapesFor(bool anyShared)
{
    std::vector<int> all(ColumnCount);
    std::iota(all.begin(), all.end(), 0);
    std::vector<int> noFile;
    for (int c : all) {
        if (c != FileColumn || anyShared)
            noFile.push_back(c);
    }
    auto without = [](std::vector<int> columns, std::initializer_list<int> dropped) {
        for (int d : dropped)
            columns.erase(std::remove(columns.begin(), columns.end(), d), columns.end());
        return columns;
    };
    std::vector<int> noTotals = noFile;
    noTotals.erase(std::remove_if(noTotals.begin(), noTotals.end(),
                       [](int c) { return c >= FirstPeopleColumn && c < LeadersColumn; }),
        noTotals.end());
    return {
        { all, Form::Full, 2, false },
        { noFile, Form::Full, 2, false },
        { noFile, Form::Short, 2, false },
        { noFile, Form::Short, 1, false },
        // The questions answered are in the outcome's words as well.
        { without(noFile, { QuestionsColumn }), Form::Short, 1, false },
        { without(noFile, { QuestionsColumn }), Form::Short, 1, true },
        { without(noFile, { QuestionsColumn, TimeColumn }), Form::Short, 1, true },
        { without(noTotals, { QuestionsColumn, TimeColumn }), Form::Short, 1, true },
        { without(noTotals, { QuestionsColumn, TimeColumn, FileColumn }), Form::Short, 1, true },
        { { NameColumn, OutcomeColumn }, Form::Short, 1, true },
        { { NameColumn }, Form::Short, 1, true },
    };
}

// The runs' table in the first shape that fits `width` (any, for 0).
QString runsTable(const Report &report, int width)
{
    const std::vector<Column> cols = columns();
    std::vector<QStringList> full;
    QHash<QString, int> names;
    for (const Row &row : report.rows) {
        full.push_back(cellsOf(row));
        ++names[row.run.name];
    }
    std::vector<bool> sharedName;
    bool anyShared = false;
    for (const Row &row : report.rows) {
        sharedName.push_back(names.value(row.run.name) > 1);
        anyShared = anyShared || sharedName.back();
    }
    // The short words are made only when the full ones do not fit.
    std::vector<QStringList> shortened;
    const auto makeShort = [&] {
        if (!shortened.empty())
            return;
        for (const Row &row : report.rows)
            shortened.push_back(cellsOf(row, Form::Short));
        // Runs of one day need no date beside their time.
        QSet<QString> days;
        for (const QStringList &cells : shortened)
            days.insert(cells[TimeColumn].left(5));
        if (days.size() == 1) {
            for (QStringList &cells : shortened)
                cells[TimeColumn] = cells[TimeColumn].mid(6);
        }
    };

    const std::vector<Shape> shapes = shapesFor(anyShared);
    for (const Shape &shape : shapes) {
        if (shape.form == Form::Short)
            makeShort();
        Laid laid = lay(shape, cols, shape.form == Form::Full ? full : shortened, sharedName);
        if (width <= 0 || laid.total <= width || (shape.cut && narrow(shape, laid, width)))
            return render(shape, cols, laid);
    }
    // Narrower than a name and its outcome: the names alone, cut.
    makeShort();
    Laid laid = lay(shapes.back(), cols, shortened, sharedName);
    for (auto &line : laid.cells)
        line[0] = cutTo(line[0], std::max(1, width));
    laid.headers[0] = cutTo(laid.headers[0], std::max(1, width));
    laid.widths[0] = std::min(laid.widths[0], std::max(1, width));
    return render(shapes.back(), cols, laid);
}

// Lays out rows of cells in columns two blanks apart, each as wide as its
// widest cell.
QString layout(const std::vector<Column> &cols, const std::vector<QStringList> &rows)
{
    Shape shape;
    for (std::size_t c = 0; c < cols.size(); ++c)
        shape.shown.push_back(int(c));
    return render(shape, cols, lay(shape, cols, rows, std::vector<bool>(rows.size())));
}

// A sentence broken into lines of at most `width` columns at its blanks (a
// word longer than that is broken inside); as it is for 0.
QString wrapped(const QString &sentence, int width)
{
    if (width <= 0 || displayWidth(sentence) <= width)
        return sentence + u'\n';
    QString text;
    QString line;
    for (const QString &word : sentence.split(u' ')) {
        QString rest = word;
        if (!line.isEmpty() && displayWidth(line) + 1 + displayWidth(rest) > width) {
            text += line + u'\n';
            line.clear();
        }
        while (displayWidth(rest) > width) {
            if (!line.isEmpty()) {
                text += line + u'\n';
                line.clear();
            }
            qsizetype take = 0;
            while (take < rest.size() && displayWidth(QStringView(rest).left(take + 1)) <= width)
                ++take;
            text += rest.left(std::max<qsizetype>(take, 1)) + u'\n';
            rest = rest.mid(std::max<qsizetype>(take, 1));
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + rest;
    }
    return text + line + u'\n';
}

} // namespace

QString table(const Report &report, int width)
{
    QString text = wrapped(
        QStringLiteral("Протоколы в папке «%1»: %2.").arg(visible(report.folder)).arg(report.rows.size()),
        width);
    if (report.rows.empty())
        return text;
    text += u'\n' + runsTable(report, width) + u'\n';

    const Evening evening = eveningOf(report.rows);
    std::vector<QStringList> counts;
    for (int p = 0; p < logformat::PeopleCount; ++p) {
        const int led = evening.led[std::size_t(p)];
        counts.push_back(
            { logformat::peopleNames()[p], QString::number(led), shareText(led, evening.whole) });
    }
    text += layout(
        { { QStringLiteral("Народ"), false, {} }, { QStringLiteral("Впереди в пройденных"), true, {} },
            { QStringLiteral("Доля"), true, {} } },
        counts);
    for (const QString &line : eveningLines(evening))
        text += wrapped(line, width);
    return text;
}

} // namespace summary
