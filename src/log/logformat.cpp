// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/logformat.h"

namespace logformat {

// Builds the log's lines as text: the fixed ones are local statics, made on the first call and
// handed out by reference from then on, while the line builders return a new string per call, the
// labelled ones starting from those same texts.
const QString &testerLabel()
{
    static const QString text = QStringLiteral("Тестируемый(ая): ");
    return text;
}

const QString &pointsLine()
{
    static const QString text = QStringLiteral("Баллы по вопросам:");
    return text;
}

const QString &resultsLine()
{
    static const QString text = QStringLiteral("Результаты тестирования:");
    return text;
}

const std::array<QString, 3> &closingLines()
{
    static const std::array<QString, 3> lines = {
        QStringLiteral("Чем больше баллов набрано в той или иной графе,"),
        QStringLiteral("тем больше вероятность того, что Вы принадлежите"),
        QStringLiteral("именно к данному эльфийскому народу."),
    };
    return lines;
}

const std::array<QString, PeopleCount> &peopleNames()
{
    // The position is the people's index; a list shorter than PeopleCount would still compile and
    // leave empty names at its end.
    static const std::array<QString, PeopleCount> names = {
        QStringLiteral("Ваниар"),
        QStringLiteral("Нолдор"),
        QStringLiteral("Тэлери"),
        QStringLiteral("Синдар"),
        QStringLiteral("Нандор"),
        QStringLiteral("Авари"),
        QStringLiteral("Эллери Ахэ"),
    };
    return names;
}

QString testerLine(QStringView name)
{
    return testerLabel() + name.toString();
}

QString questionLine(int number)
{
    return QStringLiteral("Вопрос %1.").arg(number);
}

QString answerLine(const Points &points)
{
    // The format and arguments below spell out seven fields, so another PeopleCount stops the
    // build here.
    static_assert(PeopleCount == 7);
    // Four is a minimum width: -5 becomes "  -5", but 12345 takes five characters and shifts what
    // follows.
    return QString::asprintf("%4d %4d %4d %4d %4d %4d %4d", int(points[0]), int(points[1]), int(points[2]),
        int(points[3]), int(points[4]), int(points[5]), int(points[6]));
}

QString totalLabel(int people)
{
    // The index is not checked, so people must be 0 to 6.
    return peopleNames()[std::size_t(people)] + QStringLiteral(": ");
}

QString totalLine(int people, std::int32_t total)
{
    return totalLabel(people) + QString::number(total);
}

} // namespace logformat
