// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Code page 1251 (Windows Cyrillic), the single-byte encoding of every text
// field of the test data and of the test log. This is the only place that
// turns Qt strings into those bytes and back, so nothing else ever touches
// raw text bytes. The table is our own, so the conversion behaves the same
// on every platform, whether or not Qt was built with ICU.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <span>

namespace cp1251 {

// The one walk through a text by whole characters: calls f(c, units) for
// every character, a surrogate pair counting as one code point, a lone
// surrogate coming as itself; `units` is the character's part of `text`.
template <typename F> void forEachCharacter(QStringView text, F &&f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            f(QChar::surrogateToUcs4(u, text[i + 1].unicode()), text.sliced(i, 2));
            ++i;
        } else {
            f(char32_t(u), text.sliced(i, 1));
        }
    }
}

// True when the character has a byte of its own in code page 1251.
bool canEncode(char32_t c);

// The character a byte stands for (every one of the 256 bytes has one).
char16_t toUnicode(unsigned char byte);

// Encodes the whole text. A character the code page cannot hold becomes '?'
// and clears *ok, so a caller can never mistake a lossy result for a good one.
QByteArray encode(QStringView text, bool *ok = nullptr);

QString decode(QByteArrayView bytes);

// Writes text as a zero-terminated string into a field of field.size() bytes,
// so at most field.size() - 1 characters. Returns false when a character
// could not be encoded or the text had to be cut to fit; the field is always
// terminated and never written past its end.
bool writeField(std::span<char> field, QStringView text);

// The text of a zero-terminated field, up to its first zero byte (or the
// whole field when it holds none).
QString readField(std::span<const char> field);

template <std::size_t N> bool setText(char (&field)[N], QStringView text)
{
    return writeField(std::span<char>(field, N), text);
}

template <std::size_t N> QString text(const char (&field)[N])
{
    return readField(std::span<const char>(field, N));
}

} // namespace cp1251
