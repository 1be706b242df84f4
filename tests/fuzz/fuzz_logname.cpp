// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the tester's name on its way into the log: the file
// name made from it (testlog::fileNameFor) and the filter of the name edit
// box (testlog::filterName). The checks below are written out again here,
// independently of testlog.cpp, so a slip in either shows as a crash.
//
// Build and run (clang only):
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
//         -DKVARELIN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_logname
//   ctest --test-dir build-fuzz -R fuzz_logname            # a short bounded run
//   mkdir -p /tmp/logname-corpus                            # a longer run, new finds kept apart
//   build-fuzz/tests/fuzz/fuzz_logname -dict=tests/fuzz/logname.dict -max_total_time=600 \
//         /tmp/logname-corpus tests/fuzz/corpus
// (KVARELIN_BUILD_TESTS must stay ON, as it is by default; add -fork=4 to use more cores.)
// A crash leaves its input as crash-<hash>; run the target on that file alone to replay it.
// The code page is checked against Qt's ICU converter, so Qt must be built with ICU (Debian's is).
//
// Input: the first byte chooses how the rest is read. Odd: UTF-16 (two bytes
// a unit, little end first), which reaches every code unit including lone
// surrogates; even: UTF-8, which is what a dictionary entry looks like.

#include "testing/testlog.h"

#include <QDir>
#include <QSet>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void failure(const char *what, const QString &input, const QString &output)
{
    std::fprintf(stderr, "fuzz_logname: %s\n  input:  %s\n  output: %s\n", what,
        input.toUtf8().toHex(' ').constData(), output.toUtf8().toHex(' ').constData());
    std::abort();
}

#define CHECK(condition, what)                                                                               \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            failure(what, input, output);                                                                    \
    } while (false)

std::vector<char32_t> codePoints(const QString &text)
{
    std::vector<char32_t> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.push_back(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

// May not stand in a log's file name: what Windows, macOS or Linux refuse,
// controls, invisible format characters, line and paragraph separators,
// lone surrogates and non-characters.
bool forbidden(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    if (c < 0x80 && QStringView(u"/\\:*?\"<>|").contains(QChar(char16_t(c))))
        return true;
    if (c >= 0xD800 && c <= 0xDFFF)
        return true;
    // U+2065 is not assigned yet but lies in the block of invisible
    // operators and isolates, so it is refused with them.
    if (c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF)
        return true;
    const auto category = QChar::category(c);
    return category == QChar::Other_Format || category == QChar::Other_Control
        || category == QChar::Separator_Line || category == QChar::Separator_Paragraph
        || QChar::isNonCharacter(c);
}

// Windows takes these for devices: the part before the first dot, trailing
// blanks and dots dropped, in any case; COM and LPT with 0-9 or ¹ ² ³.
bool deviceName(const QString &fileName)
{
    QString base = fileName.section(u'.', 0, 0);
    while (base.endsWith(u' ') || base.endsWith(u'.'))
        base.chop(1);
    const QString upper = base.toUpper();
    for (const char *name : { "CON", "PRN", "AUX", "NUL", "CLOCK$", "CONIN$", "CONOUT$" }) {
        if (upper == QLatin1String(name))
            return true;
    }
    if ((upper.startsWith(u"COM") || upper.startsWith(u"LPT")) && upper.size() == 4)
        return QStringView(u"0123456789¹²³").contains(upper.back());
    return false;
}

// Qt's full upper-case mapping may lengthen a letter ("ŉ" gives "ʼN"), the
// log's own check goes letter by letter; a name counts as a device when
// either says so.
bool deviceNameLetterByLetter(const QString &fileName)
{
    QString upper;
    for (QChar c : fileName.section(u'.', 0, 0))
        upper += c.toUpper();
    return deviceName(upper);
}

void checkFileName(const QString &input)
{
    QString output = testlog::fileNameFor(input);

    CHECK(output.endsWith(u".log"), "no .log at the end");
    CHECK(output != u"." && output != u"..", "a directory name");
    CHECK(!output.startsWith(u':'), "a Qt resource path");
    CHECK(!output.contains(u'/') && !output.contains(u'\\'), "a path separator");
    const QString joined = QDir::cleanPath(QStringLiteral("/base/") + output);
    CHECK(joined == QStringLiteral("/base/") + output, "does not stay in the directory");

    const std::vector<char32_t> outChars = codePoints(output);
    for (char32_t c : outChars)
        CHECK(!forbidden(c), "a forbidden character");
    CHECK(!deviceName(output) && !deviceNameLetterByLetter(output), "a device name");

    const QString again = testlog::fileNameFor(QStringView(output).chopped(4));
    CHECK(again == output, "applying it twice changes the name");

    const QString plain = input + QStringLiteral(".log");
    bool safe = !deviceName(plain) && !deviceNameLetterByLetter(plain);
    for (char32_t c : codePoints(input))
        safe = safe && !forbidden(c);
    if (safe)
        CHECK(output == plain, "a safe name was changed");
    else
        CHECK(output != plain, "an unsafe name was left as it is");

    // Every character is kept or becomes "_", and only a device name gains
    // one "_" in front.
    const std::vector<char32_t> inChars = codePoints(input);
    CHECK(outChars.size() >= inChars.size() + 4, "characters lost");
    const std::size_t added = outChars.size() - 4 - inChars.size();
    CHECK(added <= 1, "characters added");
    for (std::size_t i = 0; i < inChars.size(); ++i) {
        const char32_t got = outChars[i + added];
        CHECK(got == inChars[i] || (got == U'_' && forbidden(inChars[i])), "a character changed");
    }
}

// The characters code page 1251 has, as ICU decodes its 256 bytes: our own
// table is not asked.
const QSet<char32_t> &codePage()
{
    static const QSet<char32_t> set = [] {
        QSet<char32_t> chars;
        QStringDecoder icu("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString c = icu.decode(QByteArrayView(&byte, 1));
            if (c.size() != 1)
                std::abort();
            chars.insert(c[0].unicode());
        }
        return chars;
    }();
    return set;
}

bool nameCharacter(char32_t c)
{
    return codePage().contains(c) && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F);
}

void checkFilter(const QString &input)
{
    QString output = testlog::filterName(input);

    std::vector<char32_t> expected;
    for (char32_t c : codePoints(input)) {
        if (nameCharacter(c))
            expected.push_back(c);
    }
    CHECK(codePoints(output) == expected, "not exactly the name characters, in order");
    for (char32_t c : codePoints(output))
        CHECK(testlog::isNameCharacter(c), "a kept character that isNameCharacter refuses");
    CHECK(testlog::filterName(output) == output, "filtering twice changes the name");

    // What the name box hands on must make a good file name too.
    checkFileName(output);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    QString input;
    if (data[0] & 1) {
        input.resize(qsizetype((size - 1) / 2));
        for (qsizetype i = 0; i < input.size(); ++i)
            input[i] = QChar(char16_t(data[1 + 2 * i] | (data[2 + 2 * i] << 8)));
    } else {
        input = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    }
    checkFileName(input);
    checkFilter(input);
    return 0;
}
