#include "testing/testlog.h"

namespace testlog {
bool isNameCharacter(char32_t) { return true; }
QString filterName(QStringView name) { return name.toString(); }
QString fileNameFor(QStringView name) { return name.toString() + QStringLiteral(".log"); }
} // namespace testlog

TestLog::~TestLog() { close(); }
bool TestLog::create(const QString &, const QString &) { return false; }
void TestLog::writeHeader(QStringView) {}
void TestLog::writeQuestion(int) {}
void TestLog::writeAnswer(const bank::Points &) {}
void TestLog::writeResults(const bank::Points &) {}
bool TestLog::flush() { return true; }
bool TestLog::close() { return true; }
void TestLog::writeLine(QStringView) {}
void TestLog::fail(int) {}
