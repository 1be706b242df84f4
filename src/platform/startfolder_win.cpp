// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/startfolder.h"

#include <windows.h>

#include <string>

namespace {

// The folder's long form: the temporary folder often comes in the short
// one (C:\Users\TESTER~1\…) and the working folder in the long one.
QString longForm(std::wstring path)
{
    const DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (needed > 0) {
        std::wstring full(needed, L'\0');
        const DWORD length = GetLongPathNameW(path.c_str(), full.data(), needed);
        if (length > 0 && length < needed) {
            full.resize(length);
            path = full;
        }
    }
    return QString::fromWCharArray(path.c_str(), qsizetype(path.size()));
}

std::wstring workingFolder()
{
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0)
        return {};
    std::wstring folder(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, folder.data());
    folder.resize(length < needed ? length : 0);
    return folder;
}

std::wstring temporaryFolder()
{
    // GetTempPathW's longest answer is MAX_PATH + 1 characters with its
    // terminating zero.
    std::wstring folder(MAX_PATH + 2, L'\0');
    const DWORD length = GetTempPathW(DWORD(folder.size()), folder.data());
    folder.resize(length < folder.size() ? length : 0);
    return folder;
}

} // namespace

namespace startfolder {

Place ofWorkingFolder()
{
    const std::wstring folder = workingFolder();
    if (folder.empty())
        return {};
    const std::wstring temporary = temporaryFolder();
    return classify(longForm(folder), temporary.empty() ? QString() : longForm(temporary));
}

} // namespace startfolder

QString startfolder::advice()
{
    return QStringLiteral("\nПротокол пишется в папку, из которой запущена программа. Скопируйте папку "
                          "программы туда, где Вы можете создавать файлы, например в «Документы», и "
                          "запустите программу оттуда, или установите программу установщиком.");
}
