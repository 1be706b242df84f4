// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/cp1251.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace cp1251 {
namespace {

// Bytes 0x80 to 0xFF. Bytes below 0x80 are ASCII. 0x98 has no character in
// the code page; like ICU we let it stand for the C1 control U+0098 so that
// every byte survives a round trip.
constexpr std::array<char16_t, 128> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// Returns the byte for c, or -1 when the code page has none.
int byteFor(char32_t c)
{
    if (c < 0x80)
        return int(c);
    // А..я are contiguous in both encodings.
    if (c >= 0x0410 && c <= 0x044F)
        return int(c - 0x0410 + 0xC0);
    const auto *it = std::find(upperHalf.begin(), upperHalf.begin() + 64, c);
    if (c <= 0xFFFF && it != upperHalf.begin() + 64)
        return 0x80 + int(it - upperHalf.begin());
    return -1;
}

// Every character of the text as its byte, '?' where the code page has
// none; a surrogate pair is one character.
template <typename Sink> bool forEachByte(QStringView text, Sink &&sink)
{
    bool ok = true;
    bool more = true;
    forEachCharacter(text, [&](char32_t c, QStringView) {
        if (!more)
            return;
        int b = byteFor(c);
        if (b < 0) {
            ok = false;
            b = '?';
        }
        more = sink(char(b));
    });
    return more && ok;
}

} // namespace

bool canEncode(char32_t c)
{
    return byteFor(c) >= 0;
}

char16_t toUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return upperHalf[byte - 0x80];
}

QByteArray encode(QStringView text, bool *ok)
{
    QByteArray out;
    out.reserve(text.size());
    const bool good = forEachByte(text, [&](char b) {
        out.append(b);
        return true;
    });
    if (ok)
        *ok = good;
    return out;
}

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

bool writeField(std::span<char> field, QStringView text)
{
    if (field.empty())
        return text.isEmpty();
    std::size_t used = 0;
    const std::size_t room = field.size() - 1;
    bool fits = true;
    const bool good = forEachByte(text, [&](char b) {
        if (used == room) {
            fits = false;
            return false;
        }
        field[used++] = b;
        return true;
    });
    std::fill(field.begin() + used, field.end(), '\0');
    return good && fits;
}

QString readField(std::span<const char> field)
{
    const auto end = std::find(field.begin(), field.end(), '\0');
    return decode(QByteArrayView(field.data(), end - field.begin()));
}

} // namespace cp1251
