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
// (/ \ : * ? " < > |, control and invisible format characters) become "_",
// and a name Windows keeps for a device (CON, NUL, COM1 …) gets a "_" in
// front. A name that is already safe is left as it is.
QString fileNameFor(QStringView name);

} // namespace testlog

class TestLog {
public:
    TestLog() = default;
    TestLog(const TestLog &) = delete;
    TestLog &operator=(const TestLog &) = delete;
    ~TestLog(); // closes the file if still open

    // Creates the file, or truncates it, in directory `dir`. On failure
    // returns false, errorText() tells why, and nothing is written anywhere.
    bool create(const QString &dir, const QString &fileName);
    bool isOpen() const { return m_file != nullptr; }

    // The lines of the log, buffered until the next flush(). After a failed
    // write or flush nothing more is written to the file.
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
    // The full path of the file, for messages.
    QString filePath() const { return m_path; }
    // Why creating or writing failed, in Russian.
    QString errorText() const { return m_error; }

private:
    void writeLine(QStringView text);
    void fail(int err);

    std::FILE *m_file = nullptr;
    QString m_path;
    QString m_error;
    bool m_failed = false;
};
