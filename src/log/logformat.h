// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The test log's format, the one place that says what its lines hold: the
// writer (testlog.h) writes from here and the reader (logreader.h) compares
// against it, so a line changed here changes both. The lines are given as
// text without their line end; the log holds them in code page 1251
// (cp1251.h), each followed by CR LF.
//
//     Тестируемый(ая): <имя>
//     Баллы по вопросам:
//     Вопрос 1.                     once per accepted question, in order
//       40   30   20   10    5   -5   -1      once per ticked answer
//     Результаты тестирования:
//     Ваниар: 50                    seven total lines, in people order
//     Чем больше баллов …           three closing lines

#include <QString>

#include <array>
#include <cstdint>

namespace logformat {

// How many peoples every point vector and the totals hold, and how many
// questions a run asks: the bank counts by these as the log does.
inline constexpr int PeopleCount = 7;
inline constexpr int QuestionCount = 50;

// The points of one answer, or the totals, in people order: Vaniar,
// Noldor, Teleri, Sindar, Nandor, Avari, Elleri.
using Points = std::array<std::int32_t, PeopleCount>;

// The two bytes every line ends with, the last one included, on every system.
inline constexpr char LineEnd[] = "\r\n";

// The start of the first line; the tester's name follows it directly.
const QString &testerLabel();
const QString &pointsLine();
const QString &resultsLine();
// The note after the totals on how to read them (the results window's
// labels carry the same words).
const std::array<QString, 3> &closingLines();

// The people's names as the total lines (and the summary) write them, in
// people order.
const std::array<QString, PeopleCount> &peopleNames();

QString testerLine(QStringView name);
// "Вопрос 7.": the number in decimal, no leading zeros or blanks.
QString questionLine(int number);
// The seven points right-aligned in fields of four, one blank between.
QString answerLine(const Points &points);
// "Ваниар: " for people 0; the total follows as "%d".
QString totalLabel(int people);
QString totalLine(int people, std::int32_t total);

} // namespace logformat
