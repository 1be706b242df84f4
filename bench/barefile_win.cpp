// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barefile.h"

#include <QDir>

#include <windows.h>

namespace barefile {

Handle open(const QString &path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // While the handle is open, others may read the file but not write or delete it; an existing
    // file is emptied.
    const HANDLE file = CreateFileW(
        name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? None : reinterpret_cast<Handle>(file);
}

bool writeAndSync(Handle file, const QByteArray &bytes)
{
    const auto handle = reinterpret_cast<HANDLE>(file);
    DWORD written = 0;
    // The flush runs only once the whole buffer was accepted, so true means both written and
    // flushed.
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr)
        && written == DWORD(bytes.size()) && FlushFileBuffers(handle);
}

void close(Handle file)
{
    // BareLog's destructor calls this even after a failed open.
    if (file != None)
        CloseHandle(reinterpret_cast<HANDLE>(file));
}

} // namespace barefile
