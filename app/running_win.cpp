// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "running.h"

#include <windows.h>

void markRunning()
{
    // The handle is never closed: Windows closes it when the process ends,
    // however it ends, and only then does the installer see the program gone.
    // Failing to make it only costs the installer's early question; the
    // file-write check still stops an update over a running copy.
    CreateMutexW(nullptr, FALSE, L"Local\\io.github.kvarelin.kvarelin");
}

void windowOpens()
{
    // The companion names an inheritable event of its own in the
    // environment; the variable goes with the first look, so nothing the
    // program starts later sees it.
    wchar_t text[24];
    const DWORD length = GetEnvironmentVariableW(L"KVARELIN_WINDOW_EVENT", text, 24);
    if (length == 0 || length >= 24)
        return;
    SetEnvironmentVariableW(L"KVARELIN_WINDOW_EVENT", nullptr);
    ULONG_PTR value = 0;
    for (DWORD i = 0; i < length; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return;
        value = value * 10 + ULONG_PTR(text[i] - L'0');
    }
    const HANDLE event = reinterpret_cast<HANDLE>(value);
    SetEvent(event);
    CloseHandle(event);
}
