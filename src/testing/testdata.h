// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The plain records a test run passes its data through. The text fields are
// fixed-size, zero-terminated code-page-1251 strings (a field of N bytes
// holds at most N - 1 characters); read and write them only through
// cp1251::text() and cp1251::setText().

#include "testing/questionbank.h"

#include <cstdint>

inline constexpr int MaxAnswers = 13; // answers A to M

// One question as shown to the tester. The question dialog takes it by value.
struct TQuestion {
    char Caption[20]; // "Вопрос N1"
    char Question[100]; // ends in the maximum, as "(max:3)"
    std::int32_t MaxChoices;
    char Choices[MaxAnswers][100]; // answers A to M; unused ones are empty
};

// The seven totals of the run in progress, in people order (bank::People).
extern bank::Points Scores;

// Loads question `number` (1 to 50) of the bank into `q`: every field,
// the unused answers as empty strings.
void fillQuestion(TQuestion &q, int number);
