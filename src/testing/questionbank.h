// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fixed content of the test: 50 questions in the order they are asked,
// each with its answers and, per answer, the points it gives to each of the
// seven peoples. Texts are UTF-8 here; the driver converts them into the
// code-page-1251 fields of TQuestion when it loads a question.

#include "log/logformat.h"

#include <cstdint>
#include <span>

namespace bank {

// People order used by every point vector, by Scores, by the results
// dialog's value labels and by the log's total lines. The counts are the
// log's (logformat.h), so the bank and the log cannot disagree on them.
enum People { Vaniar, Noldor, Teleri, Sindar, Nandor, Avari, Elleri };
inline constexpr int PeopleCount = logformat::PeopleCount;
static_assert(Elleri + 1 == PeopleCount);

using Points = logformat::Points;

struct Answer {
    const char *text; // UTF-8, at most 53 characters
    Points points;
};

struct Question {
    const char *caption; // "Вопрос N1" … "Вопрос N50"
    const char *text; // UTF-8, ends in "(max:M)", at most 68 characters
    std::int32_t maxChoices;
    std::span<const Answer> answers; // 4 to 13, letters A, B, C … without gaps
};

inline constexpr int QuestionCount = logformat::QuestionCount;

// The whole bank, question 1 first.
std::span<const Question, QuestionCount> questions();

} // namespace bank
