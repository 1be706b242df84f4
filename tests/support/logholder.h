// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// "Another copy of the program holds this log": a test starts its own
// executable again with holdLogFlag() and a log name; that child opens the
// log as a run would, says "holding" and keeps it until a line arrives on
// its standard input.

#include <QString>

class QProcess;

namespace logholder {

QString holdLogFlag();

// The child's side: holds the log `name` in the current folder until told
// it may finish. Returns the child's exit code.
int holdLog(const QString &name);

// The parent's side: waits until the child says it holds the log; what the
// system or Qt may write before that line is passed over.
bool waitUntilHolding(QProcess &holder);

} // namespace logholder
