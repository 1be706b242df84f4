// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summarywindow/runsmodel.h"

#include "summary/columns.h"
#include "summary/terminaltext.h"

#include <QLocale>

#include <algorithm>

using namespace summary;

// Keeps one row per log file with its ready-made cell texts, and sorts those rows for the view.
// m_items holds the rows in order of arrival and m_byFile gives a file's position there, so
// whatever adds, removes or clears rows changes both before the model's end call lets views look
// again. The view shows the cells, while RunsOrder mostly compares the Row values behind them and
// settles ties by file.
RunsModel::RunsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int RunsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

int RunsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RunsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_items.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // value() yields an empty string if a row came with fewer cells than columns.
        return m_items[std::size_t(index.row())].cells.value(index.column());
    case Qt::TextAlignmentRole: {
        static const std::vector<Column> cols = columns();
        return QVariant::fromValue(
            (cols[std::size_t(index.column())].number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant RunsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The side header falls to the base class, which numbers rows from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const std::vector<Column> cols = columns();
    if (role == Qt::DisplayRole)
        return cols[std::size_t(section)].header;
    return {};
}

// cells[i] belongs to rows[i], so cells must be at least as long as rows.
void RunsModel::put(const std::vector<Row> &rows, const std::vector<QStringList> &cells)
{
    std::vector<std::size_t> added;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto found = m_byFile.constFind(rows[i].file);
        if (found == m_byFile.constEnd()) {
            added.push_back(i);
            continue;
        }
        // The file's row read again: in its place, so the view keeps its
        // current cell and its order follows.
        m_items[std::size_t(*found)] = { rows[i], cells[i] };
        emit dataChanged(index(*found, 0), index(*found, ColumnCount - 1));
    }
    // With nothing to add, the last row below would come before the first, a range
    // beginInsertRows() does not accept.
    if (added.empty())
        return;
    const int first = int(m_items.size());
    // The range is inclusive and announced before m_items grows: 5 rows held and 3 added give 5 to
    // 7.
    beginInsertRows({}, first, first + int(added.size()) - 1);
    for (const std::size_t i : added) {
        m_byFile.insert(rows[i].file, int(m_items.size()));
        m_items.push_back({ rows[i], cells[i] });
    }
    endInsertRows();
}

void RunsModel::remove(const QStringList &files)
{
    for (const QString &file : files) {
        const auto found = m_byFile.constFind(file);
        if (found == m_byFile.constEnd())
            continue;
        // Copied out, because clearing the hash below invalidates the iterator.
        const int at = *found;
        beginRemoveRows({}, at, at);
        m_items.erase(m_items.begin() + at);
        // Every row after the erased one moves up, so positions are counted anew: without row 1,
        // the file at 2 is found at 1.
        m_byFile.clear();
        for (std::size_t i = 0; i < m_items.size(); ++i)
            m_byFile.insert(m_items[i].row.file, int(i));
        endRemoveRows();
    }
}

void RunsModel::clear()
{
    beginResetModel();
    m_items.clear();
    m_byFile.clear();
    endResetModel();
}

// Copies in order of arrival, whatever order the view is sorted in.
std::vector<Row> RunsModel::rows() const
{
    std::vector<Row> all;
    all.reserve(m_items.size());
    for (const Item &item : m_items)
        all.push_back(item.row);
    return all;
}

RunsOrder::RunsOrder(RunsModel *runs, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_runs(runs)
    , m_collator(QLocale(QLocale::Russian, QLocale::Russia))
{
    // «Гость 2» before «Гость 10», «ёж» beside «еж», capitals among the rest.
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    setSourceModel(runs);
}

namespace {

// -1, 0 or 1 as a is less than, equal to or more than b.
template <typename T> int order(const T &a, const T &b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

// How far a run got, from the least to the most: cut (by the questions
// answered), aborted (likewise), then whole.
int reach(const Run &run)
{
    // The outcome outweighs the answers while questions stay below 1000: aborted after 5 gives
    // 1005, cut after 40 gives 40.
    const int kind = run.outcome == Outcome::Completed ? 2 : run.outcome == Outcome::Aborted ? 1 : 0;
    return kind * 1000 + run.questions;
}

} // namespace

bool RunsOrder::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The proxy passes indexes of the source model, so their rows fit rowAt() directly.
    const Row &a = m_runs->rowAt(left.row());
    const Row &b = m_runs->rowAt(right.row());
    const int column = left.column();
    int byColumn = 0;
    if (column == NameColumn) {
        byColumn = m_collator.compare(a.run.name, b.run.name);
    } else if (column == TimeColumn) {
        byColumn = order(a.modified, b.modified);
    } else if (column == OutcomeColumn) {
        byColumn = order(reach(a.run), reach(b.run));
    } else if (column == QuestionsColumn) {
        byColumn = order(a.run.questions, b.run.questions);
    } else if (column >= FirstPeopleColumn && column < LeadersColumn) {
        // The people's columns lie side by side in the order of totals, the first one reading
        // totals[0].
        const std::size_t p = std::size_t(column - FirstPeopleColumn);
        byColumn = order(a.run.totals[p], b.run.totals[p]);
    } else if (column == LeadersColumn) {
        byColumn = m_collator.compare(m_runs->data(left).toString(), m_runs->data(right).toString());
    }
    if (byColumn != 0)
        return byColumn < 0;
    // Alike in the column (and for the file column itself): in the
    // report's order, the runs of one name in the order they were made.
    return fileBefore(a.file, b.file);
}
