// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a row shows, column by column, for the table and the CSV alike.

#include "summary/columns.h"

#include <QDateTime>

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace summary {
namespace {

// A number as QString::number() writes it, without a string of its own.
void appendNumber(QString &to, qint64 value)
{
    char16_t digits[24];
    char16_t *end = digits + std::size(digits);
    char16_t *at = end;
    quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        *--at = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--at = u'-';
    to += QStringView(at, end - at);
}

void appendOutcome(QString &to, const Run &run, Form form)
{
    const bool full = form == Form::Full;
    switch (run.outcome) {
    case Outcome::Completed:
        to += u"пройден";
        break;
    case Outcome::Aborted:
        to += full ? u"прерван на вопросе " : u"прерван на ";
        appendNumber(to, run.questions + 1);
        break;
    case Outcome::Cut:
        if (run.questions == 0) {
            to += full ? u"оборван до вопроса 1" : u"оборван до 1";
        } else {
            to += full ? u"оборван после вопроса " : u"оборван после ";
            appendNumber(to, run.questions);
        }
        break;
    }
    if (!run.totalsAgree())
        to += full ? u", итоги не сходятся" : u" (итоги!)";
}

// The people in three letters, each told apart: Ван, Нол, Тэл, Син, Нан,
// Ава, Элл.
QStringView shortName(int people)
{
    return QStringView(logformat::peopleNames()[people]).left(3);
}

// The names of leaders(totals), found the same way without a list.
void appendLeaders(QString &to, const Totals &totals, Form form)
{
    const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
    if (*low == *high)
        return;
    bool first = true;
    for (int p = 0; p < logformat::PeopleCount; ++p) {
        if (totals[std::size_t(p)] != *high)
            continue;
        if (!first)
            to += form == Form::Full ? u", " : u",";
        first = false;
        if (form == Form::Full)
            to += logformat::peopleNames()[p];
        else
            to += shortName(p);
    }
}

void appendTwoDigits(QString &to, int value)
{
    const char16_t digits[2] = { char16_t(u'0' + value / 10), char16_t(u'0' + value % 10) };
    to += QStringView(digits, 2);
}

// The local time of the log's last write. Runs of one evening often share
// a second, so the last one worked out is kept.
void appendTime(QString &to, qint64 modified, Form form)
{
    // Nothing in it to destroy: a thread's own object with a destructor
    // crashes at the thread's end in a MinGW-w64 build, whose thread
    // storage is freed before such destructors run.
    struct Local {
        qint64 modified = 0;
        bool known = false;
        QDate date;
        QTime clock;
    };
    static_assert(std::is_trivially_destructible_v<Local>);
    thread_local Local last;
    if (!last.known || last.modified != modified) {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(modified).toLocalTime();
        last.date = time.date();
        last.clock = time.time();
        last.modified = modified;
        last.known = true;
    }
    const int year = last.date.year();
    if (!last.date.isValid() || !last.clock.isValid() || year < 1000 || year > 9999) {
        to += QDateTime::fromMSecsSinceEpoch(modified).toLocalTime().toString(
            form == Form::Full ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("dd.MM HH:mm"));
        return;
    }
    // "yyyy-MM-dd HH:mm:ss" or "dd.MM HH:mm", as QDateTime::toString() writes them.
    if (form == Form::Full) {
        appendTwoDigits(to, year / 100);
        appendTwoDigits(to, year % 100);
        to += u'-';
        appendTwoDigits(to, last.date.month());
        to += u'-';
        appendTwoDigits(to, last.date.day());
    } else {
        appendTwoDigits(to, last.date.day());
        to += u'.';
        appendTwoDigits(to, last.date.month());
    }
    to += u' ';
    appendTwoDigits(to, last.clock.hour());
    to += u':';
    appendTwoDigits(to, last.clock.minute());
    if (form == Form::Full) {
        to += u':';
        appendTwoDigits(to, last.clock.second());
    }
}

} // namespace

std::vector<Column> columns()
{
    std::vector<Column> list(ColumnCount);
    list[NameColumn] = { QStringLiteral("Имя"), false, QStringLiteral("Имя") };
    list[FileColumn] = { QStringLiteral("Файл"), false, QStringLiteral("Файл") };
    list[TimeColumn] = { QStringLiteral("Время"), false, QStringLiteral("Время") };
    list[OutcomeColumn] = { QStringLiteral("Ход теста"), false, QStringLiteral("Ход") };
    list[QuestionsColumn] = { QStringLiteral("Вопросов"), true, QStringLiteral("Вопр") };
    for (int p = 0; p < logformat::PeopleCount; ++p)
        list[FirstPeopleColumn + p] = { logformat::peopleNames()[p], true, shortName(p).toString() };
    list[LeadersColumn] = { QStringLiteral("Впереди"), false, QStringLiteral("Впереди") };
    return list;
}

void appendCell(QString &to, const Row &row, int column, Form form)
{
    switch (column) {
    case NameColumn:
        to += row.run.name;
        break;
    case FileColumn:
        to += row.file;
        break;
    case TimeColumn:
        appendTime(to, row.modified, form);
        break;
    case OutcomeColumn:
        appendOutcome(to, row.run, form);
        break;
    case QuestionsColumn:
        appendNumber(to, row.run.questions);
        break;
    case LeadersColumn:
        appendLeaders(to, row.run.totals, form);
        break;
    default:
        if (column >= FirstPeopleColumn && column < FirstPeopleColumn + logformat::PeopleCount)
            appendNumber(to, row.run.totals[std::size_t(column - FirstPeopleColumn)]);
        break;
    }
}

QStringList cellsOf(const Row &row, Form form)
{
    QStringList cells(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        appendCell(cells[c], row, c, form);
    return cells;
}

} // namespace summary
