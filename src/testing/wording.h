// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Numbers in Russian words for a screen reader: the noun that agrees with a
// number, a question's maximum and a people's total.

#include <QString>
#include <QStringView>

// The form of a noun that agrees with `n`: `one` after 1, 21, 101 …, `few`
// after 2–4, 22–24 …, `many` after the rest (0, 5–20, 25–30 …); the sign
// does not count.
QString nounForm(long long n, QStringView one, QStringView few, QStringView many);

// The maximum as a screen reader should say it: "можно выбрать не больше
// трех ответов" for 3, where "(max:3)" would be read out in English.
QString maximumInWords(int n);

// What the question dialog tells a screen reader about its answers:
// "10 ответов, можно выбрать не больше трех".
QString answersAndMaximum(int answers, int maximum);

// A total with its noun in agreement: "12 баллов", "1 балл", "-3 балла".
// A text that is not a whole number comes back as it is.
QString pointsInWords(const QString &total);
