// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The bare run's log file through the system's plainest calls, with no
// layer of the program's or of Qt's: open (create or empty), append and
// sync to the disk (fdatasync; FlushFileBuffers on Windows), close.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace barefile {

using Handle = std::intptr_t;
constexpr Handle None = -1;

Handle open(const QString &path);
// Writes all of `bytes` and waits until they are on the disk.
bool writeAndSync(Handle file, const QByteArray &bytes);
void close(Handle file);

} // namespace barefile
