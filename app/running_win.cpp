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
