// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kvarelin-summary.exe, the portable zip's way in to «Сводка протоколов» by
// a double click: it starts kvarelin.exe from its own folder with
// --summary-window, in that folder, where the portable program writes its
// logs, and ends. (A shortcut cannot point into the folder it lies in, and a
// .cmd would flash a console window.) Win32 alone, no Qt.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    static wchar_t program[32768];
    static wchar_t folder[32768];
    const DWORD length = GetModuleFileNameW(nullptr, program, 32768 - 16);
    if (length == 0 || length >= 32768 - 16)
        return 1;
    DWORD slash = length;
    while (slash > 0 && program[slash - 1] != L'\\' && program[slash - 1] != L'/')
        --slash;
    lstrcpynW(folder, program, int(slash));
    lstrcpyW(program + slash, L"kvarelin.exe");

    static wchar_t line[32768 + 32];
    lstrcpyW(line, L"\"");
    lstrcatW(line, program);
    lstrcatW(line, L"\" --summary-window");

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(program, line, nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &process)) {
        const DWORD code = GetLastError();
        wchar_t reason[512] = L"";
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, reason,
            512, nullptr);
        static wchar_t text[32768 + 1024];
        lstrcpyW(text, L"Не удалось запустить программу «Кварелин»:\r\n\r\n");
        lstrcatW(text, program);
        lstrcatW(text, L"\r\n\r\n");
        lstrcatW(text, reason);
        lstrcatW(text,
            L"\r\nФайл kvarelin.exe должен лежать в той же папке, что и kvarelin-summary.exe. "
            L"Если они в архиве, сначала распакуйте его: «Извлечь все…».");
        MessageBoxW(nullptr, text, L"Сводка протоколов", MB_OK | MB_ICONERROR);
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
