// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console.h"

#include <cstdio>

namespace console {
namespace {

// Flushing after each write keeps text sent through writeOut and writeErr in call order when both
// streams end in the same place.
void write(const QString &text, std::FILE *stream)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

QStringList arguments(int argc, char *argv[])
{
    QStringList list;
    list.reserve(argc);
    // Decoded by the locale's encoding, while write always emits UTF-8.
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

void writeOut(const QString &text)
{
    write(text, stdout);
}

void writeErr(const QString &text)
{
    write(text, stderr);
}

} // namespace console
