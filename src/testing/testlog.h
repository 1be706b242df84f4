// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The test log: a plain-text record of one test run, named after the tester.
// Code page 1251, every line ending in CR LF on every system (the bytes are
// written as they stand, never through a text-mode stream), flushed to the
// operating system at the points the driver chooses so that a killed run
// keeps everything accepted before it.

#include "testing/questionbank.h"

#include <QString>

#include <cstdio>

namespace testlog {

// True for a character a tester's name may hold: one that code page 1251 can
// write and that is not a control character.
bool isNameCharacter(char32_t c);

// The name with every character dropped that isNameCharacter() refuses.
QString filterName(QStringView name);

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

} // namespace testlog

class TestLog {
public:
    TestLog() = default;
    TestLog(const TestLog &) = delete;
    TestLog &operator=(const TestLog &) = delete;
    ~TestLog(); // closes the file if still open

    // Creates the file, or truncates it, in directory `dir`. `fileName` is
    // one entry of that directory: a name holding / \ : or NUL, or "." or
    // "..", is refused. On failure returns false, errorText() tells why, and
    // nothing is created or written anywhere.
    bool create(const QString &dir, const QString &fileName);
    bool isOpen() const { return m_file != nullptr; }

    // The lines of the log, buffered until the next flush(). After a failed
    // write or flush the file is closed at once, what was still buffered is
    // dropped, and these do nothing.
    void writeHeader(QStringView testerName);
    void writeQuestion(int number);
    void writeAnswer(const bank::Points &points);
    void writeResults(const bank::Points &totals);

    // Hands what is buffered to the operating system. Returns false when
    // this or an earlier write failed.
    bool flush();
    // Flushes and closes. Returns false when anything written was lost.
    bool close();

    bool failed() const { return m_failed; }
    // The absolute path of the file, with "/" separators, for messages.
    QString filePath() const { return m_path; }
    // Why creating or writing failed, in Russian, lower case and without a
    // full stop, to stand inside a sentence: "на диске нет места".
    QString errorText() const { return m_error; }

private:
    void writeLine(QStringView text);
    void fail(int err);

    std::FILE *m_file = nullptr;
    QString m_path;
    QString m_error;
    bool m_failed = false;
};
