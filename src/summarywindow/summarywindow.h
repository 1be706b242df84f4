// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// «Сводка протоколов»: the logs of one folder in a window of their own, the
// same rows as `kvarelin --summary` (summary/report.h, columns.h) and kept
// up to date while it is open (livefolder.h). Above, the folder and a
// button to take another; the runs in a table that sorts by any column
// (runsmodel.h); below, for each people the whole runs it led as a bar,
// the unfinished runs counted apart (summary/evening.h), and every log
// that could not be read or whose totals disagree. «Сохранить…» writes the
// same rows to a workbook or a CSV where the host chooses (log/outputfile.h);
// nothing else is ever written, and the window keeps no settings.

#include "log/logformat.h"
#include "summarywindow/livefolder.h"
#include "summarywindow/runsmodel.h"
#include "ui_summarywindow.h"

#include <QWidget>

#include <array>
#include <string>

class Application;
class QLabel;
class QProgressBar;

class SummaryWindow : public QWidget, public Ui::SummaryWindow {
    Q_OBJECT
public:
    explicit SummaryWindow(QWidget *parent = nullptr);
    ~SummaryWindow() override;

    // Shows the logs of `folder` (`native`: as the system's calls take it).
    void openFolder(const QString &folder, const std::string &native);

    QSize sizeHint() const override;

    RunsModel &runs() { return m_runs; }
    RunsOrder &order() { return m_order; }
    LiveFolder &live() { return m_live; }
    QProgressBar *peopleBar(int people) const { return m_bars[std::size_t(people)]; }

    // The window's commands, each as its button gives it.
    void chooseFolder();
    void save();

signals:
    // Every time the shown rows, the counts or the problems have changed.
    void shown();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFolder();
    void showChanges(const std::vector<summary::Row> &rows, const std::vector<QStringList> &cells,
        const QStringList &withoutRow);
    void showEvening();
    void showProblems();
    void showStatus();
    void fitColumns();

    RunsModel m_runs;
    RunsOrder m_order;
    LiveFolder m_live;
    std::array<QLabel *, logformat::PeopleCount> m_names {};
    std::array<QProgressBar *, logformat::PeopleCount> m_bars {};
    QString m_failure; // why the folder cannot be read, while it cannot
    QString m_saved; // the last file saved, for the status line
    QTimer m_slowReading;
    QTimer m_eveningLater;
    bool m_columnsFitted = false;
};

// Makes the window the program's main window, over `folder`.
void createSummaryWindow(Application &app, const QString &folder, const std::string &native);
