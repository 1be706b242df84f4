// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a row shows, column by column, for the table and the CSV alike.

#include "summary/columns.h"

#include <QDateTime>

namespace summary {
namespace {

QString outcomeText(const Run &run, Form form)
{
    const bool full = form == Form::Full;
    QString text;
    switch (run.outcome) {
    case Outcome::Completed:
        text = QStringLiteral("пройден");
        break;
    case Outcome::Aborted:
        text = (full ? QStringLiteral("прерван на вопросе %1") : QStringLiteral("прерван на %1"))
                   .arg(run.questions + 1);
        break;
    case Outcome::Cut:
        if (run.questions == 0)
            text = full ? QStringLiteral("оборван до вопроса 1") : QStringLiteral("оборван до 1");
        else
            text = (full ? QStringLiteral("оборван после вопроса %1") : QStringLiteral("оборван после %1"))
                       .arg(run.questions);
        break;
    }
    if (!run.totalsAgree())
        text += full ? QStringLiteral(", итоги не сходятся") : QStringLiteral(" (итоги!)");
    return text;
}

// The people in three letters, each told apart: Ван, Нол, Тэл, Син, Нан,
// Ава, Элл.
QString shortName(int people)
{
    return logformat::peopleNames()[people].left(3);
}

QString leadersText(const Totals &totals, Form form)
{
    QStringList names;
    for (int p : leaders(totals))
        names << (form == Form::Full ? logformat::peopleNames()[p] : shortName(p));
    return names.join(form == Form::Full ? QStringLiteral(", ") : QStringLiteral(","));
}

QString timeText(qint64 modified, Form form)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(modified).toLocalTime();
    return time.toString(
        form == Form::Full ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("dd.MM HH:mm"));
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
        list[FirstPeopleColumn + p] = { logformat::peopleNames()[p], true, shortName(p) };
    list[LeadersColumn] = { QStringLiteral("Впереди"), false, QStringLiteral("Впереди") };
    return list;
}

QStringList cellsOf(const Row &row, Form form)
{
    QStringList cells(ColumnCount);
    cells[NameColumn] = row.run.name;
    cells[FileColumn] = row.file;
    cells[TimeColumn] = timeText(row.modified, form);
    cells[OutcomeColumn] = outcomeText(row.run, form);
    cells[QuestionsColumn] = QString::number(row.run.questions);
    for (int p = 0; p < logformat::PeopleCount; ++p)
        cells[FirstPeopleColumn + p] = QString::number(row.run.totals[p]);
    cells[LeadersColumn] = leadersText(row.run.totals, form);
    return cells;
}

} // namespace summary
