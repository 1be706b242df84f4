// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for kvarelin.exe in the launcher's test
// (tools/windows/summary_launcher.sh), a program of the windows subsystem as
// kvarelin.exe is: it writes the command line it was
// given and its working folder, one a line in UTF-8, to started.txt in that
// working folder, and ends.

#include <windows.h>

#include <string>

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t folder[32768];
    if (GetCurrentDirectoryW(32768, folder) == 0)
        return 1;
    const std::string text = utf8(GetCommandLineW()) + "\r\n" + utf8(folder) + "\r\n";
    // Written under another name and renamed: the test that waits for the
    // file never reads half of it.
    const HANDLE file = CreateFileW(L"started.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const bool whole
        = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    return whole && MoveFileExW(L"started.tmp", L"started.txt", MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
