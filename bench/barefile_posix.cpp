// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barefile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace barefile {

// A failed ::open gives -1, which is already None, so the result needs no translation.
Handle open(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

bool writeAndSync(Handle file, const QByteArray &bytes)
{
    // A short write returns false without syncing; empty bytes still reach fdatasync, since 0
    // equals 0.
    return ::write(int(file), bytes.constData(), size_t(bytes.size())) == bytes.size()
        && ::fdatasync(int(file)) == 0;
}

void close(Handle file)
{
    if (file != None)
        ::close(int(file));
}

} // namespace barefile
