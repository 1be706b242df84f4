// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads back one test log, the bytes testlog.h's writer leaves (the lines
// of logformat.h): the tester's
// name, the whole questions with their answer lines, and the results
// section when the run got that far. The totals are added up again from the
// answer lines, so a results section that says otherwise shows.
//
// Strict about what the writer writes (the fixed texts, the number formats,
// CR LF, questions 1, 2, 3 … in order), so that a file of another program
// is told apart; lenient only where a killed or cut run leaves its log: no
// results section, and a last line cut in the middle. Pure: no files here.

#include "log/logformat.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace logreader {

// How far a run got.
enum class Outcome {
    Completed, // all 50 questions and the results section
    Aborted, // the results section after fewer questions: the tester declined the next one
    Cut, // no whole results section: the program was ended (killed, a power cut) during the run
};

// Sums can pass what 32 bits hold in a log that was edited by hand.
using Totals = std::array<std::int64_t, logformat::PeopleCount>;

struct Run {
    QString name; // the tester's name as the first line holds it
    Outcome outcome = Outcome::Cut;
    int questions = 0; // whole questions in the log: the number of the last one
    Totals totals {}; // added up from the answer lines
    std::optional<Totals> logged; // the results section's totals, when it is whole

    bool totalsAgree() const { return !logged || *logged == totals; }
};

struct Reading {
    std::optional<Run> run;
    // Why the bytes are not a log of ours, in Russian, lower case and
    // without a full stop, to stand inside a sentence; empty for a run.
    QString problem;
};

// The largest file taken for a log; no log of ours comes near it.
inline constexpr std::size_t MaxLogSize = 1024 * 1024;

Reading readLog(QByteArrayView bytes);

} // namespace logreader
