// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a row shows, column by column, for the table and the CSV alike.

#include "summary/columns.h"

namespace summary {
namespace {

QString outcomeText(const Run &run)
{
    QString text;
    switch (run.outcome) {
    case Outcome::Completed:
        text = QStringLiteral("пройден");
        break;
    case Outcome::Aborted:
        text = QStringLiteral("прерван на вопросе %1").arg(run.questions + 1);
        break;
    case Outcome::Cut:
        text = run.questions == 0 ? QStringLiteral("оборван до вопроса 1")
                                  : QStringLiteral("оборван после вопроса %1").arg(run.questions);
        break;
    }
    if (!run.totalsAgree())
        text += QStringLiteral(", итоги не сходятся");
    return text;
}

QString leadersText(const Totals &totals)
{
    QStringList names;
    for (int p : leaders(totals))
        names << logformat::peopleNames()[p];
    return names.join(QStringLiteral(", "));
}

} // namespace

std::vector<Column> columns()
{
    std::vector<Column> list(ColumnCount);
    list[NameColumn] = { QStringLiteral("Имя"), false };
    list[FileColumn] = { QStringLiteral("Файл"), false };
    list[OutcomeColumn] = { QStringLiteral("Ход теста"), false };
    list[QuestionsColumn] = { QStringLiteral("Вопросов"), true };
    for (int p = 0; p < logformat::PeopleCount; ++p)
        list[FirstPeopleColumn + p] = { logformat::peopleNames()[p], true };
    list[LeadersColumn] = { QStringLiteral("Впереди"), false };
    return list;
}

QStringList cellsOf(const Row &row)
{
    QStringList cells(ColumnCount);
    cells[NameColumn] = row.run.name;
    cells[FileColumn] = row.file;
    cells[OutcomeColumn] = outcomeText(row.run);
    cells[QuestionsColumn] = QString::number(row.run.questions);
    for (int p = 0; p < logformat::PeopleCount; ++p)
        cells[FirstPeopleColumn + p] = QString::number(row.run.totals[p]);
    cells[LeadersColumn] = leadersText(row.run.totals);
    return cells;
}

} // namespace summary
