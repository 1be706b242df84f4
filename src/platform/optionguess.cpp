// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/optionguess.h"

#include <algorithm>
#include <vector>

namespace optionguess {
namespace {

// The edits that make one text the other, a swap of two neighbours
// counting as one (the optimal string alignment distance).
int distance(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    std::vector<std::vector<int>> d(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        d[std::size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][std::size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const std::size_t x = std::size_t(i);
            const std::size_t y = std::size_t(j);
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[x][y] = std::min({ d[x - 1][y] + 1, d[x][y - 1] + 1, d[x - 1][y - 1] + cost });
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[x][y] = std::min(d[x][y], d[x - 2][y - 2] + 1);
        }
    }
    return d[std::size_t(n)][std::size_t(m)];
}

} // namespace

QString meant(const QString &argument, const QStringList &options)
{
    const bool twoDashes = argument.startsWith(QStringLiteral("--"));
    if (!argument.startsWith(u'-') || argument.size() < 3 || (argument[1] != u'-' && !argument[1].isLetter()))
        return {};
    QStringView name = QStringView(argument).sliced(twoDashes ? 2 : 1);
    if (const qsizetype equals = name.indexOf(u'='); equals >= 0)
        name = name.left(equals);
    // Far longer than any option: no typing slip, and the work stays small.
    if (name.isEmpty() || name.size() > 32)
        return {};
    const QString folded = name.toString().toLower();
    for (const QString &option : options) {
        if (twoDashes && name == option)
            return {};
    }
    for (const QString &option : options) {
        if (twoDashes ? distance(folded, option) <= 1 : folded == option)
            return QStringLiteral("--") + option;
    }
    return {};
}

} // namespace optionguess
