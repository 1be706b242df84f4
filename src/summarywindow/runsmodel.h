// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The runs of the «Сводка протоколов» window as a table model: the rows of
// summary/report.h, one per log, with the cells of summary/columns.h, the
// same the terminal table and the files show (runsmodel.cpp). Rows come
// and go while the window is open, keyed by their file. RunsOrder sorts
// them for the view by any column: numbers as numbers, the time as time,
// the outcome by how far the run got, texts as Russian is sorted.

#include "summary/report.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <vector>

class RunsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RunsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Adds the rows whose files are new and puts the others in place of
    // the rows of their files; `cells` holds each row's cells
    // (summary::cellsOf()), made where the rows were read.
    void put(const std::vector<summary::Row> &rows, const std::vector<QStringList> &cells);
    // Takes away the rows of these files, where there are any.
    void remove(const QStringList &files);
    void clear();

    const summary::Row &rowAt(int row) const { return m_items[std::size_t(row)].row; }
    std::vector<summary::Row> rows() const;

private:
    struct Item {
        summary::Row row;
        QStringList cells;
    };
    std::vector<Item> m_items;
    QHash<QString, int> m_byFile;
};

class RunsOrder : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RunsOrder(RunsModel *runs, QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    RunsModel *m_runs;
    QCollator m_collator;
};
