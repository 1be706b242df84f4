// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/wording.h"

QString nounForm(long long n, QStringView one, QStringView few, QStringView many)
{
    const long long last = (n < 0 ? -n : n) % 100;
    if (last % 10 == 1 && last != 11)
        return one.toString();
    if (last % 10 >= 2 && last % 10 <= 4 && (last < 12 || last > 14))
        return few.toString();
    return many.toString();
}

namespace {

// "трех" for 3: the number after "не больше", in words up to 13.
QString genitiveNumber(int n)
{
    static const char16_t *const genitive[] = { u"одного", u"двух", u"трех", u"четырех", u"пяти", u"шести",
        u"семи", u"восьми", u"девяти", u"десяти", u"одиннадцати", u"двенадцати", u"тринадцати" };
    return n >= 1 && n <= 13 ? QString::fromUtf16(genitive[n - 1]) : QString::number(n);
}

} // namespace

QString maximumInWords(int n)
{
    // After "не больше" the noun is genitive: singular for one (and 21,
    // 31 …), plural for every other number.
    return QStringLiteral("можно выбрать не больше %1 %2")
        .arg(genitiveNumber(n), nounForm(n, u"ответа", u"ответов", u"ответов"));
}

QString answersAndMaximum(int answers, int maximum)
{
    return QStringLiteral("%1 %2, можно выбрать не больше %3")
        .arg(QString::number(answers), nounForm(answers, u"ответ", u"ответа", u"ответов"),
            genitiveNumber(maximum));
}

QString pointsInWords(const QString &total)
{
    bool ok = false;
    const long long n = total.toLongLong(&ok);
    if (!ok)
        return total;
    return total + u' ' + nounForm(n, u"балл", u"балла", u"баллов");
}
