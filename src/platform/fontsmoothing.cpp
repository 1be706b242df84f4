// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fontsmoothing.h"

#include <QtEndian>

namespace {

quint16 read16(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

quint32 read32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

void write16(QByteArray &data, qsizetype at, quint16 value)
{
    qToBigEndian(value, data.data() + at);
}

void write32(QByteArray &data, qsizetype at, quint32 value)
{
    qToBigEndian(value, data.data() + at);
}

// The sum of the big-endian 32-bit words of `length` bytes from `at`, the
// last word padded with zeros: the checksum of a table and of the file.
// Whole words are read as words: the file's sum runs at every start.
quint32 checksum(const QByteArray &data, qsizetype at, qsizetype length)
{
    const char *bytes = data.constData() + at;
    quint32 sum = 0;
    qsizetype i = 0;
    for (; i + 4 <= length; i += 4)
        sum += qFromBigEndian<quint32>(bytes + i);
    if (i < length) {
        quint32 word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < length ? quint8(bytes[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

struct Table {
    qsizetype record = -1; // its entry in the table directory
    qsizetype offset = 0;
    qsizetype length = 0;
};

} // namespace

namespace fontsmoothing {

QByteArray smoothedAtEverySize(const QByteArray &font)
{
    // The offset table (12 bytes) and its directory of 16-byte records:
    // tag, checksum, offset, length.
    if (font.size() < 12)
        return font;
    const qsizetype tables = read16(font, 4);
    if (12 + 16 * tables > font.size())
        return font;
    Table gasp, head;
    for (qsizetype i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * i;
        const Table table { record, qsizetype(read32(font, record + 8)),
            qsizetype(read32(font, record + 12)) };
        if (table.offset > font.size() || table.length > font.size() - table.offset)
            return font;
        const QByteArray tag = font.mid(record, 4);
        if (tag == "gasp")
            gasp = table;
        else if (tag == "head")
            head = table;
    }
    if (gasp.record < 0 || gasp.length < 4)
        return font;
    const qsizetype ranges = read16(font, gasp.offset + 2);
    if (4 + 4 * ranges > gasp.length)
        return font;

    QByteArray smoothed = font;
    write16(smoothed, gasp.offset, 1);
    for (qsizetype i = 0; i < ranges; ++i)
        write16(smoothed, gasp.offset + 4 + 4 * i + 2, smoothAtEverySize);
    write32(smoothed, gasp.record + 4, checksum(smoothed, gasp.offset, gasp.length));
    // The whole file sums to 0xB1B0AFBA with head's checkSumAdjustment,
    // which is left out of the sum.
    if (head.record >= 0 && head.length >= 12) {
        write32(smoothed, head.offset + 8, 0);
        write32(smoothed, head.offset + 8, 0xB1B0AFBAu - checksum(smoothed, 0, smoothed.size()));
    }
    return smoothed;
}

} // namespace fontsmoothing
