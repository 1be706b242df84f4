// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/testdata.h"

#include "platform/cp1251.h"

bank::Points Scores = {};

void fillQuestion(TQuestion &q, int number)
{
    const bank::Question &source = bank::questions()[number - 1];
    cp1251::setText(q.Caption, QString::fromUtf8(source.caption));
    cp1251::setText(q.Question, QString::fromUtf8(source.text));
    q.MaxChoices = source.maxChoices;
    for (int k = 0; k < MaxAnswers; ++k) {
        const bool used = k < int(source.answers.size());
        cp1251::setText(q.Choices[k], used ? QString::fromUtf8(source.answers[k].text) : QString());
    }
}
