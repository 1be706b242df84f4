// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console.h"

#include <windows.h>

#include <shellapi.h>

namespace console {
namespace {

// A program of the windows subsystem has no console of its own: when its
// output is not redirected, it writes to the console of the command prompt
// it was started from, in UTF-16, so that Cyrillic shows whatever the code
// page. Redirected output (a pipe, a file) gets UTF-8 as everywhere else.
void write(const QString &text, DWORD which)
{
    HANDLE out = GetStdHandle(which);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
        static const HANDLE console = attached
            ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                nullptr, OPEN_EXISTING, 0, nullptr)
            : INVALID_HANDLE_VALUE;
        out = console;
    }
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        WriteConsoleW(
            out, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()), &written, nullptr);
    } else {
        const QByteArray bytes = text.toUtf8();
        WriteFile(out, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    }
}

} // namespace

// argv holds the arguments in the ANSI code page, which cannot hold every
// name of a folder, so they are taken from the command line itself.
QStringList arguments(int argc, char *argv[])
{
    QStringList list;
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            list.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
        return list;
    }
    list.reserve(argc);
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

void writeOut(const QString &text)
{
    write(text, STD_OUTPUT_HANDLE);
}

void writeErr(const QString &text)
{
    write(text, STD_ERROR_HANDLE);
}

} // namespace console
