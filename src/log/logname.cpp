// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/logname.h"

#include "platform/cp1251.h"

namespace logname {
namespace {

constexpr bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Invisible characters that reorder or hide parts of a name when it is
// shown (a right-to-left override can make "gpj.exe" look like "exe.jpg").
// Listed as well as asked of Qt's tables so that an older Unicode table
// cannot let one through.
constexpr bool isInvisibleFormat(char32_t c)
{
    return c == 0x00AD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F)
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF
        || (c >= 0xFFF9 && c <= 0xFFFB) || c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F);
}

// A character that may not stand in a file name on Windows, macOS or Linux,
// or that would make the name look other than it is.
bool isForbiddenInFileName(char32_t c)
{
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        break;
    }
    // Lone surrogates have no UTF-8 form, so no file system can store them.
    if (isControl(c) || isInvisibleFormat(c) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)
        || QChar::isNonCharacter(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Windows opens a device instead of a file for these names, whatever the
// case, whatever extension follows and with blanks before that extension
// ("nul .txt" is NUL too). It also counts the superscripts ¹ ² ³ as digits.
// CLOCK$ was a device in DOS and is refused for good measure.
bool isWindowsDeviceName(QStringView stem)
{
    QStringView base = stem.left(stem.indexOf(u'.'));
    while (!base.isEmpty() && (base.back() == u' ' || base.back() == u'.'))
        base.chop(1);
    if (base.size() < 3 || base.size() > 7)
        return false;

    // Upper case by Unicode's own mapping, so "ı" counts as "I": a name that
    // Windows might take for a device is refused rather than guessed at.
    QString upper;
    for (QChar c : base)
        upper += c.toUpper();

    static const char16_t *const plain[]
        = { u"CON", u"PRN", u"AUX", u"NUL", u"CLOCK$", u"CONIN$", u"CONOUT$" };
    for (const char16_t *name : plain) {
        if (upper == QStringView(name))
            return true;
    }
    if (upper.size() == 4 && (upper.startsWith(u"COM") || upper.startsWith(u"LPT"))) {
        const char16_t last = upper.back().unicode();
        return (last >= u'0' && last <= u'9') || last == u'¹' || last == u'²' || last == u'³';
    }
    return false;
}

} // namespace

bool isNameCharacter(char32_t c)
{
    return cp1251::canEncode(c) && !isControl(c);
}

QString filterName(QStringView name)
{
    QString kept;
    kept.reserve(name.size());
    cp1251::forEachCharacter(name, [&](char32_t c, QStringView units) {
        if (isNameCharacter(c))
            kept += units;
    });
    return kept;
}

namespace {

// A line break or a tab: what a pasted name may carry between its words.
constexpr bool isBreak(char32_t c)
{
    return c == '\n' || c == '\r' || c == '\t' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028
        || c == 0x2029;
}

} // namespace

QString cleanName(QStringView text)
{
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);

    QString joined;
    joined.reserve(composed.size());
    bool pendingBlank = false;
    cp1251::forEachCharacter(composed, [&](char32_t c, QStringView units) {
        if (isBreak(c)) {
            pendingBlank = !joined.isEmpty();
            return;
        }
        if (pendingBlank)
            joined += u' ';
        pendingBlank = false;
        joined += units;
    });

    QString kept = filterName(joined);
    // Every character the filter keeps is in code page 1251, so in the
    // Basic Multilingual Plane: one unit each.
    kept.truncate(MaxNameLength);
    return kept;
}

QString fileNameFor(QStringView name)
{
    QString stem;
    stem.reserve(name.size() + 1);
    cp1251::forEachCharacter(name, [&](char32_t c, QStringView units) {
        if (isForbiddenInFileName(c))
            stem += u'_';
        else
            stem += units;
    });
    if (isWindowsDeviceName(stem))
        stem.prepend(u'_');
    return stem + QStringLiteral(".log");
}

} // namespace logname
