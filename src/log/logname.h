// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rules for the tester's name on its way into the log: what the name
// box keeps of what is typed, pasted or set, and the log's file name made
// from it. Pure text rules, the same on every system.

#include <QString>

namespace logname {

// The most characters a name may have: TesterName holds 59 and its zero.
constexpr int MaxNameLength = 59;

// True for a character a tester's name may hold: one that code page 1251 can
// write and that is not a control character.
bool isNameCharacter(char32_t c);

// The name with every character dropped that isNameCharacter() refuses.
QString filterName(QStringView name);

// What the name box keeps of a text, however it arrived (typed, pasted, set
// by a program or a screen reader): first brought to Unicode's composed form
// (NFC), so "И" with a combining breve is "Й"; then every run of line breaks
// and tabs inside the text becomes one blank, so pasted words do not run
// together, and line breaks and tabs at either end are dropped; then
// filterName(); last, cut to MaxNameLength characters. Applying it to its
// own result changes nothing.
QString cleanName(QStringView text);

// The log's file name for a tester's name: the name followed by ".log",
// made into a plain file name that stays in the current directory on
// Windows, macOS and Linux. Characters a file name may not hold there
// (/ \ : * ? " < > |, control and invisible format characters, line and
// paragraph separators, lone surrogates, non-characters) become "_", and a
// name Windows keeps for a device gets a "_" in front: CON, PRN, AUX, NUL,
// CLOCK$, CONIN$, CONOUT$, COM0-COM9 and LPT0-LPT9 (also with ¹ ² ³ as the
// digit), in any case, alone or before a dot, blanks between allowed
// ("con.txt", "Nul .txt" and "CON  " are devices too). A name that is
// already safe is left as it is, so applying it to its own stem again
// changes nothing. Length is not limited here.
QString fileNameFor(QStringView name);

} // namespace logname
