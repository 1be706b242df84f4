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
// enough. `total` is the line's length with these widths.
bool narrowWidths(const Shape &shape, std::vector<int> &widths, int total, int width)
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
        int &w = widths[std::size_t(column)];
        const int spare = std::min(total - width, w - least);
        if (spare > 0) {
            w -= spare;
            total -= spare;
        }
    }
    return total <= width;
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

// What the runs' lines are written to, a piece at a time: false when it
// could not take one, and nothing more is written.
using Sink = std::function<bool(const QString &)>;

// Gathers the text and hands it on in pieces of about this many characters,
// so that a table of any length never stands in memory whole.
constexpr qsizetype PieceSize = 1 << 16;

class Writer {
public:
    explicit Writer(const Sink &sink)
        : sink(sink)
    {
    }

    QString &text() { return pending; }
    // Hands the text on once enough has gathered (`all`: whatever there is).
    bool pass(bool all = false)
    {
        if (failed)
            return false;
        if (pending.size() >= (all ? 1 : PieceSize)) {
            failed = !sink(pending);
            pending.resize(0);
        }
        return !failed;
    }

private:
    const Sink &sink;
    QString pending;
    bool failed = false;
};

// The runs' table over the rows as they stand, worked out without
// keeping their cells: the widest cell of every column is found first,
// in full and in short words, then each line is made and written at once.
class RunsTable {
public:
    RunsTable(const Report &report, int width)
        : report(report)
        , width(width)
        , cols(columns())
    {
    }

    bool write(Writer &out);

private:
    // The cell as lay() shows it: made visible, the file left out where
    // only runs of one name need it.
    void appendShown(QString &to, std::size_t row, int column, Form form) const;
    int cellWidth(std::size_t row, int column, Form form);
    void measure(Form form);
    bool fits(const Shape &shape, std::vector<int> &widths, bool &cutNeeded);
    bool render(const Shape &shape, const std::vector<int> &widths, bool cut, Writer &out);

    const Report &report;
    const int width;
    const std::vector<Column> cols;
    std::vector<bool> sharedName;
    bool oneDay = false; // short times without the day: every run on the same one
    bool measured[2] = { false, false };
    std::array<int, ColumnCount> widest[2] {};
    QString scratch;
};

void RunsTable::appendShown(QString &to, std::size_t row, int column, Form form) const
{
    const Row &r = report.rows[row];
    if (column == NameColumn) {
        appendVisible(to, r.run.name);
    } else if (column == FileColumn) {
        if (form == Form::Full || sharedName[row])
            appendVisible(to, r.file);
    } else if (column == TimeColumn && form == Form::Short && oneDay) {
        QString time;
        appendCell(time, r, column, form);
        to += QStringView(time).mid(6);
    } else {
        // The words and numbers of the program's own need no change.
        appendCell(to, r, column, form);
    }
}

// The columns QString::number() takes for the value.
int numberWidth(qint64 value)
{
    int width = value < 0 ? 2 : 1;
    for (quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value); rest >= 10; rest /= 10)
        ++width;
    return width;
}

int RunsTable::cellWidth(std::size_t row, int column, Form form)
{
    const Run &run = report.rows[row].run;
    if (column == QuestionsColumn)
        return numberWidth(run.questions);
    if (column >= FirstPeopleColumn && column < FirstPeopleColumn + logformat::PeopleCount)
        return numberWidth(run.totals[std::size_t(column - FirstPeopleColumn)]);
    scratch.resize(0);
    appendShown(scratch, row, column, form);
    return displayWidth(scratch);
}

// The widest cell of each column in `form`, its header included.
void RunsTable::measure(Form form)
{
    const int f = int(form);
    if (measured[f])
        return;
    measured[f] = true;
    if (form == Form::Short) {
        // Runs of one day need no date beside their time.
        QSet<QString> days;
        for (const Row &row : report.rows) {
            scratch.resize(0);
            appendCell(scratch, row, TimeColumn, Form::Short);
            days.insert(scratch.left(5));
            if (days.size() > 1)
                break;
        }
        oneDay = days.size() == 1;
    }
    for (int c = 0; c < ColumnCount; ++c)
        widest[f][std::size_t(c)] = displayWidth(
            form == Form::Full ? cols[std::size_t(c)].header : cols[std::size_t(c)].shortHeader);
    for (std::size_t r = 0; r < report.rows.size(); ++r) {
        for (int c = 0; c < ColumnCount; ++c) {
            int &w = widest[f][std::size_t(c)];
            w = std::max(w, cellWidth(r, c, form));
        }
    }
}

// The widths of the shape's columns, narrowed as narrow() narrows them
// when the shape may cut; false when it does not fit `width`.
bool RunsTable::fits(const Shape &shape, std::vector<int> &widths, bool &cutNeeded)
{
    measure(shape.form);
    widths.clear();
    int total = shape.gap * int(shape.shown.size() - 1);
    for (const int c : shape.shown) {
        widths.push_back(widest[int(shape.form)][std::size_t(c)]);
        total += widths.back();
    }
    cutNeeded = false;
    if (width <= 0 || total <= width)
        return true;
    if (!shape.cut)
        return false;
    cutNeeded = true;
    return narrowWidths(shape, widths, total, width);
}

bool RunsTable::render(const Shape &shape, const std::vector<int> &widths, bool cut, Writer &out)
{
    const std::size_t n = shape.shown.size();
    QString &text = out.text();
    QString cell;
    // Each cell goes straight into the text where it can: a left-aligned
    // one is followed by its blanks; a number, or a name to be cut, is
    // made aside first.
    auto addCell = [&](std::size_t c, const auto &make) {
        const int column = shape.shown[c];
        if (c > 0)
            text.resize(text.size() + shape.gap, u' ');
        const bool aside
            = cols[std::size_t(column)].number || (cut && (column == NameColumn || column == FileColumn));
        if (!aside) {
            const qsizetype start = text.size();
            make(text);
            const int fill = std::max(0, widths[c] - displayWidth(QStringView(text).sliced(start)));
            text.resize(text.size() + fill, u' ');
            return;
        }
        cell.resize(0);
        make(cell);
        if (cut && (column == NameColumn || column == FileColumn))
            cell = cutTo(cell, widths[c], column == FileColumn);
        const int fill = std::max(0, widths[c] - displayWidth(cell));
        if (cols[std::size_t(column)].number) {
            text.resize(text.size() + fill, u' ');
            text += cell;
        } else {
            text += cell;
            text.resize(text.size() + fill, u' ');
        }
    };
    auto endLine = [&](qsizetype start) {
        qsizetype end = text.size();
        while (end > start && text[end - 1] == u' ')
            --end;
        text.resize(end);
        text += u'\n';
    };
    qsizetype start = text.size();
    for (std::size_t c = 0; c < n; ++c) {
        const Column &column = cols[std::size_t(shape.shown[c])];
        addCell(c, [&](QString &to) { to += shape.form == Form::Full ? column.header : column.shortHeader; });
    }
    endLine(start);
    for (std::size_t r = 0; r < report.rows.size(); ++r) {
        start = text.size();
        for (std::size_t c = 0; c < n; ++c)
            addCell(c, [&](QString &to) { appendShown(to, r, shape.shown[c], shape.form); });
        endLine(start);
        if (!out.pass())
            return false;
    }
    return true;
}

// The runs' table in the first shape that fits `width` (any, for 0).
bool RunsTable::write(Writer &out)
{
    // Without a width the first shape, every column in full, is taken,
    // and no file is left out.
    sharedName.assign(report.rows.size(), false);
    bool anyShared = false;
    if (width > 0) {
        QHash<QStringView, int> names;
        names.reserve(qsizetype(report.rows.size()));
        for (const Row &row : report.rows)
            ++names[row.run.name];
        for (std::size_t r = 0; r < report.rows.size(); ++r) {
            sharedName[r] = names.value(report.rows[r].run.name) > 1;
            anyShared = anyShared || sharedName[r];
        }
    }
    const std::vector<Shape> shapes = shapesFor(anyShared);
    std::vector<int> widths;
    bool cutNeeded = false;
    for (const Shape &shape : shapes) {
        if (fits(shape, widths, cutNeeded))
            return render(shape, widths, cutNeeded, out);
    }
    // Narrower than a name and its outcome: the names alone, cut.
    const Shape &last = shapes.back();
    measure(last.form);
    widths = { std::min(widest[int(last.form)][NameColumn], std::max(1, width)) };
    return render(last, widths, true, out);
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

bool table(const Report &report, int width, const std::function<bool(const QString &)> &sink)
{
    Writer out(sink);
    QString &text = out.text();
    text = wrapped(
        QStringLiteral("Протоколы в папке «%1»: %2.").arg(visible(report.folder)).arg(report.rows.size()),
        width);
    if (report.rows.empty())
        return out.pass(true);
    text += u'\n';
    if (!RunsTable(report, width).write(out))
        return false;
    text += u'\n';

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
    return out.pass(true);
}

QString table(const Report &report, int width)
{
    QString text;
    table(report, width, [&](const QString &piece) {
        text += piece;
        return true;
    });
    return text;
}

} // namespace summary
