// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fixed content of the test: 50 questions in the order they are asked,
// each with its answers and, per answer, the points it gives to each of the
// seven peoples. Texts are UTF-8 here; the driver converts them into the
// code-page-1251 fields of TQuestion when it loads a question.

#include <array>
#include <cstdint>
#include <span>

namespace bank {

// People order used by every point vector, by Scores, by the results
// dialog's value labels and by the log's total lines.
enum People { Vaniar, Noldor, Teleri, Sindar, Nandor, Avari, Elleri, PeopleCount };

using Points = std::array<std::int32_t, PeopleCount>;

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

inline constexpr int QuestionCount = 50;

// The whole bank, question 1 first.
std::span<const Question, QuestionCount> questions();

} // namespace bank
