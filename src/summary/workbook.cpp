// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary as an Excel workbook, made with libxlsxwriter.

#include "summary/workbook.h"

#include "log/logformat.h"
#include "summary/columns.h"
#include "summary/evening.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace summary {
namespace {

// Turns a report into the bytes of a two-sheet workbook by way of a scratch file. workbook()
// starts the book, has the runs' sheet and then the people's sheet filled, closes the book, which
// is what puts the file on disk, and only then reads it back. The order of the two writers is the
// order of the sheets' tabs. Both take their figures from the same rows, so the sheets agree.
constexpr char RunsSheet[] = "Прогоны";
// The chart names its cell ranges by this sheet name too, so sheet and chart must go on sharing
// the constant.
constexpr char PeopleSheet[] = "Народы";

// The result is a temporary at most calls: a pointer taken from it holds only to the end of that
// statement.
QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

void writeRuns(lxw_workbook *book, const Report &report)
{
    lxw_worksheet *sheet = workbook_add_worksheet(book, RunsSheet);
    // Formats belong to the book, which frees them when it is closed.
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *time = workbook_add_format(book);
    format_set_num_format(time, "yyyy-mm-dd hh:mm:ss");
    // A name is text whatever it looks like: the cell says so itself.
    lxw_format *text = workbook_add_format(book);
    format_set_num_format(text, "@");

    const std::vector<Column> cols = columns();
    for (std::size_t c = 0; c < cols.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), utf8(cols[c].header).constData(), bold);
    // Row 0 is the header. After the loop this is one past the last run.
    lxw_row_t r = 1;
    for (const Row &row : report.rows) {
        const QStringList cells = cellsOf(row);
        for (int c = 0; c < ColumnCount; ++c) {
            const lxw_col_t col = lxw_col_t(c);
            // Time, questions and totals come from the row itself, not from its cell texts, so
            // that a spreadsheet can sort and add them up.
            if (c == TimeColumn) {
                // An Excel date carries no time zone, so the local clock time is stored, in whole
                // seconds.
                const QDateTime local = QDateTime::fromMSecsSinceEpoch(row.modified).toLocalTime();
                lxw_datetime at { local.date().year(), local.date().month(), local.date().day(),
                    local.time().hour(), local.time().minute(), double(local.time().second()) };
                worksheet_write_datetime(sheet, r, col, &at, time);
            } else if (c == QuestionsColumn) {
                worksheet_write_number(sheet, r, col, row.run.questions, nullptr);
            } else if (c >= FirstPeopleColumn && c < LeadersColumn) {
                worksheet_write_number(sheet, r, col, double(row.run.totals[c - FirstPeopleColumn]), nullptr);
            } else {
                worksheet_write_string(sheet, r, col, utf8(cells[c]).constData(), text);
            }
        }
        ++r;
    }
    worksheet_set_column(sheet, NameColumn, NameColumn, 28, nullptr);
    worksheet_set_column(sheet, FileColumn, FileColumn, 28, nullptr);
    worksheet_set_column(sheet, TimeColumn, TimeColumn, 19, nullptr);
    worksheet_set_column(sheet, OutcomeColumn, OutcomeColumn, 24, nullptr);
    worksheet_set_column(sheet, QuestionsColumn, LeadersColumn - 1, 10, nullptr);
    worksheet_set_column(sheet, LeadersColumn, LeadersColumn, 22, nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    // Three runs leave r at 4, so the filter spans rows 0 to 3; with no runs it spans the header
    // alone.
    worksheet_autofilter(sheet, 0, 0, r - 1, ColumnCount - 1);
    // One page wide, as many long as it takes, the header on each.
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 9); // A4
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, 0, 0);
}

void writePeople(lxw_workbook *book, const Report &report)
{
    lxw_worksheet *sheet = workbook_add_worksheet(book, PeopleSheet);
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *percent = workbook_add_format(book);
    format_set_num_format(percent, "0%");

    const Evening evening = eveningOf(report.rows);
    worksheet_write_string(sheet, 0, 0, "Народ", bold);
    worksheet_write_string(sheet, 0, 1, "Впереди в пройденных", bold);
    worksheet_write_string(sheet, 0, 2, "Доля", bold);
    for (int p = 0; p < logformat::PeopleCount; ++p) {
        // The header takes row 0, so the people fill rows 1 to PeopleCount, the range the chart
        // reads below.
        const lxw_row_t r = lxw_row_t(p + 1);
        worksheet_write_string(sheet, r, 0, utf8(logformat::peopleNames()[p]).constData(), nullptr);
        const int led = evening.led[std::size_t(p)];
        worksheet_write_number(sheet, r, 1, led, nullptr);
        // Without a whole run there is nothing to divide by, and the share stays blank. Otherwise
        // 3 led of 4 is stored as 0.75 and shown as 75%.
        if (evening.whole > 0)
            worksheet_write_number(sheet, r, 2, double(led) / evening.whole, percent);
    }
    // A fixed row, counted from 0: it stays clear of the people only while PeopleCount is at most
    // 8.
    worksheet_write_string(sheet, 9, 0, "Пройдено до конца", nullptr);
    worksheet_write_number(sheet, 9, 1, evening.whole, nullptr);
    worksheet_write_string(sheet, 10, 0, "Не пройдено до конца (в счёт не идут)", nullptr);
    worksheet_write_number(sheet, 10, 1, evening.aborted + evening.cut, nullptr);
    worksheet_set_column(sheet, 0, 0, 36, nullptr);
    worksheet_set_column(sheet, 1, 2, 20, nullptr);

    lxw_chart *chart = workbook_add_chart(book, LXW_CHART_BAR);
    lxw_chart_series *series = chart_add_series(chart, nullptr, nullptr);
    chart_series_set_categories(series, PeopleSheet, 1, 0, logformat::PeopleCount, 0);
    chart_series_set_values(series, PeopleSheet, 1, 1, logformat::PeopleCount, 1);
    chart_series_set_name(series, "Впереди в пройденных");
    chart_title_set_name(chart, "Впереди в пройденных прогонах");
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    worksheet_insert_chart(sheet, 0, 4, chart);
    // The counts and their chart on one page.
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 9);
    worksheet_fit_to_pages(sheet, 1, 1);
}

} // namespace

// The answer is fixed by which of the two sources the build takes in, not found out at run time.
bool canWriteWorkbook()
{
    return true;
}

QByteArray workbook(const Report &report, QString &why)
{
    // libxlsxwriter writes a file by its name, following whatever stands
    // there; it is given one in a fresh folder of this process alone, and
    // the bytes go to their place as every file of the summary does.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        why = QStringLiteral("не удалось создать временную папку для таблицы");
        return {};
    }
    const QString file = scratch.filePath(QStringLiteral("summary.xlsx"));
    // libxlsxwriter takes a file name in UTF-8 (on Windows it hands it to
    // _wfopen in UTF-16), as Qt 6 names files on Linux.
    const QByteArray path = file.toUtf8();
    lxw_workbook *book = workbook_new(path.constData());
    if (!book) {
        why = QStringLiteral("не удалось начать таблицу");
        return {};
    }
    writeRuns(book, report);
    writePeople(book, report);
    // Closing frees the book even when it fails, so it must not be touched afterwards.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        why = QStringLiteral("не удалось составить таблицу (libxlsxwriter: %1)")
                  .arg(QString::fromUtf8(lxw_strerror(closed)));
        return {};
    }
    // Declared after the scratch folder and so destroyed before it: the file is closed by the time
    // the folder is removed, which Windows needs.
    QFile made(file);
    if (!made.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("не удалось прочитать составленную таблицу");
        return {};
    }
    return made.readAll();
}

} // namespace summary
