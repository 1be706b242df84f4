// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The summary as a table for a terminal (table.cpp): a heading, one line
// per run, then for each people how many whole runs it led and its share of
// them, the unfinished runs counted apart.
//
// Given a width (a terminal's columns), no line is longer: one run stays
// one line, whatever the names. The table gives way step by step, each
// only where the one before does not fit: the file column only for runs
// that share a name with another, short headers and short words (the
// outcome, the people, the time without the year, or without the day when
// every run was on the same one), a single blank between columns, the
// names and files cut with «…», and at last the columns of least use left
// out (the questions, the time, the totals). Without a width (a pipe, a
// file) every column is there in full.

#include "summary/report.h"

#include <QString>

#include <functional>

namespace summary {

// `width`: the columns a line may take, 0 for no limit.
QString table(const Report &report, int width = 0);
// The same handed to `sink` a piece at a time, each ending with a line, so
// that a long table is written as it is made; stops at the first piece the
// sink cannot take and returns false then.
bool table(const Report &report, int width, const std::function<bool(const QString &)> &sink);

} // namespace summary
