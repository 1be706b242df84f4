// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text of a name or a file as a terminal shows it, and the columns it
// takes there.

#include "summary/terminaltext.h"

#include "platform/cp1251.h"

namespace summary {
namespace {

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F)
        || (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Printable ASCII and the Russian letters: shown as they are, one column
// each. Names are nearly always made of these alone.
bool isPlain(char16_t u)
{
    return (u >= 0x20 && u < 0x7F) || (u >= 0x0400 && u <= 0x045F);
}

bool allPlain(QStringView text)
{
    for (const QChar c : text) {
        if (!isPlain(c.unicode()))
            return false;
    }
    return true;
}

} // namespace

QString visible(QStringView text)
{
    QString shown;
    appendVisible(shown, text);
    return shown;
}

void appendVisible(QString &shown, QStringView text)
{
    if (allPlain(text)) {
        shown += text;
        return;
    }
    shown.reserve(shown.size() + text.size());
    cp1251::forEachCharacter(text, [&](char32_t c, QStringView units) {
        if (c < 0x20)
            shown += QChar(char16_t(0x2400 + c));
        else if (c == 0x7F)
            shown += QChar(char16_t(0x2421));
        else if (c == 0x2028 || c == 0x2029)
            shown += QChar(char16_t(0x2424));
        else if ((c >= 0x80 && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF)
            || (c != 0x00AD && QChar::category(c) == QChar::Other_Format))
            shown += QChar(char16_t(0xFFFD));
        else
            shown += units;
    });
}

int displayWidth(QStringView text)
{
    if (allPlain(text))
        return int(text.size());
    int width = 0;
    cp1251::forEachCharacter(text, [&](char32_t c, QStringView) {
        switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_Enclosing:
            return;
        default:
            width += isWide(c) ? 2 : 1;
        }
    });
    return width;
}

} // namespace summary
