// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Logs of runs written by the program's own writer (TestLog) as the driver
// writes them, and the totals they must give, added up here from the bank
// itself: the summary's tests and the summary window's read them back.

#include "log/logreader.h"
#include "log/testlog.h"
#include "testing/questionbank.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace runlogs {

using logreader::Totals;

// Which answers a tester ticks: for question q, answer A and the answer
// whose letter follows q through the question's answers (once when they
// coincide), so that the totals differ from question to question.
std::vector<int> ticked(int q);

// The totals of questions 1 to n.
Totals expectedTotals(int questions);

bank::Points pointsOf(const Totals &totals);

enum class Ending { Results, None };

// Questions `from` to `to` as the driver writes them, each flushed on its
// own; false once a flush fails.
bool writeQuestions(TestLog &log, int to, int from = 1);

// A run through the program's own log writer, in the current folder, as
// the driver writes it: the header, then each question flushed on its own,
// then (unless the run is to end without them) the results. Returns the
// file's name.
QString writeRun(const QString &name, int questions, Ending ending, const Totals *claimed = nullptr);

// The whole file, or "<cannot read>".
QByteArray readFile(const QString &path);

// A symbolic link at `link` to `target`; false where none could be made.
bool makeSymbolicLink(const QString &target, const QString &link);

} // namespace runlogs
