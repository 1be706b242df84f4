// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/evening.h"

namespace summary {

// Turns a report's rows into counts and the counts into text: eveningOf() tallies every row in one
// pass, while shareText() and eveningLines() only word the numbers handed to them and never see
// the rows.
Evening eveningOf(const std::vector<Row> &rows)
{
    // The people ahead are counted over the whole runs only: a run broken
    // off early says little about its tester.
    Evening evening;
    evening.runs = int(rows.size());
    for (const Row &row : rows) {
        if (row.run.outcome == Outcome::Aborted)
            ++evening.aborted;
        if (row.run.outcome == Outcome::Cut)
            ++evening.cut;
        if (row.run.outcome != Outcome::Completed)
            continue;
        ++evening.whole;
        // With two peoples tied at the top, both get a point in `led` but `shared` grows by one,
        // so the `led` counts can add up to more than `whole`.
        const std::vector<int> ahead = leaders(row.run.totals);
        for (int p : ahead)
            ++evening.led[std::size_t(p)];
        if (ahead.size() > 1)
            ++evening.shared;
        if (ahead.empty())
            ++evening.none;
    }
    return evening;
}

QString shareText(int led, int whole)
{
    // Zero is caught before the division; 100.0 keeps the fraction for qRound(), so 2 of 3 gives
    // 66.67 and then "67 %".
    return whole == 0 ? QStringLiteral("—") : QStringLiteral("%1 %").arg(qRound(100.0 * led / whole));
}

QStringList eveningLines(const Evening &evening)
{
    QStringList lines { QStringLiteral("Пройдено до конца: %1 из %2.").arg(evening.whole).arg(evening.runs) };
    // Each arg() fills the lowest marker left, so the calls must keep the order sum, aborted, cut.
    if (evening.aborted + evening.cut > 0)
        lines << QStringLiteral(
            "Не пройдено до конца (в счёт народов не идут): %1; прервано: %2, оборвано: %3.")
                     .arg(evening.aborted + evening.cut)
                     .arg(evening.aborted)
                     .arg(evening.cut);
    if (evening.shared > 0)
        lines << QStringLiteral("Пройденных, где впереди несколько народов поровну (засчитаны каждому): %1.")
                     .arg(evening.shared);
    if (evening.none > 0)
        lines << QStringLiteral("Пройденных, где все семь итогов равны (впереди никого): %1.")
                     .arg(evening.none);
    return lines;
}

} // namespace summary
