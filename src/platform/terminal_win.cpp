// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/terminal.h"

#include "platform/widetext_win.h"

#include <cstdlib>

#include <windows.h>

#include <shellapi.h>

namespace terminal {
namespace {

bool attachedToParentConsole()
{
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    return attached;
}

// A program of the windows subsystem has no console of its own. Started by
// its console companion (kvarelin.com, app/console_win.cpp), it gets the
// companion's standard handles: a file or a pipe serves as it is, but a
// handle of the console works only in a process attached to that console,
// which is the companion's. Started without them, from a command prompt,
// it attaches to the prompt's console and writes there.
HANDLE handleOf(Stream stream)
{
    HANDLE out = GetStdHandle(stream == Stream::Err ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        static const HANDLE console = attachedToParentConsole()
            ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                nullptr, OPEN_EXISTING, 0, nullptr)
            : INVALID_HANDLE_VALUE;
        return console;
    }
    // (Attached, a process that was given no handles gets the console's in
    // place of those it had.)
    DWORD mode = 0;
    if (GetFileType(out) == FILE_TYPE_CHAR && !GetConsoleMode(out, &mode) && attachedToParentConsole())
        out = GetStdHandle(stream == Stream::Err ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    return out;
}

} // namespace

// A console gets UTF-16, so that Cyrillic shows whatever its code page;
// redirected output (a pipe, a file) gets UTF-8 as everywhere else.
bool write(Stream stream, const QString &text, int &code)
{
    const HANDLE out = handleOf(stream);
    // Nowhere to write to at all (started without a console or a
    // redirection) is no failure: there is nobody to tell.
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return true;
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        const wchar_t *data = reinterpret_cast<const wchar_t *>(text.utf16());
        DWORD left = DWORD(text.size());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(out, data, left, &written, nullptr) || written == 0) {
                code = int(GetLastError());
                return false;
            }
            data += written;
            left -= written;
        }
        return true;
    }
    const QByteArray bytes = text.toUtf8();
    const char *data = bytes.constData();
    DWORD left = DWORD(bytes.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(out, data, left, &written, nullptr) || written == 0) {
            const DWORD last = GetLastError();
            code = int(written == 0 && last == ERROR_SUCCESS ? DWORD(ERROR_DISK_FULL) : last);
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool isClosedPipe(int code)
{
    return code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA;
}

int outputWidth()
{
    const HANDLE out = handleOf(Stream::Out);
    DWORD mode = 0;
    if (out == nullptr || out == INVALID_HANDLE_VALUE || !GetConsoleMode(out, &mode))
        return 0;
    CONSOLE_SCREEN_BUFFER_INFO info {};
    // A line as wide as the window moves the console's cursor to the next
    // line by itself, and its line end then leaves an empty one: one column
    // is kept free.
    if (GetConsoleScreenBufferInfo(out, &info) && info.srWindow.Right > info.srWindow.Left)
        return info.srWindow.Right - info.srWindow.Left;
    if (const char *columns = std::getenv("COLUMNS")) {
        char *end = nullptr;
        const long n = std::strtol(columns, &end, 10);
        if (end != columns && *end == '\0' && n > 0 && n < 100000)
            return int(n);
    }
    return 80;
}

// cmd and PowerShell do not wait for kvarelin.exe, a program of the windows
// subsystem; kvarelin.com beside it, which they find first for the bare
// name, does (app/console_win.cpp).
QString helpLine()
{
    return QStringLiteral("В cmd и PowerShell набирайте kvarelin без .exe: kvarelin.com дождётся ответа.");
}

QString nameText(std::string_view native)
{
    return QString::fromUtf8(QByteArrayView(native.data(), qsizetype(native.size())));
}

// argv holds the arguments in the ANSI code page, which cannot hold every
// name of a folder, so they are taken from the command line itself.
std::vector<Argument> arguments(int argc, char *argv[])
{
    std::vector<Argument> list;
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            const QString text = QString::fromWCharArray(wide[i]);
            list.push_back({ text, text.toStdString() });
        }
        LocalFree(wide);
        return list;
    }
    for (int i = 0; i < argc; ++i) {
        const QString text = QString::fromLocal8Bit(argv[i]);
        list.push_back({ text, text.toStdString() });
    }
    return list;
}

} // namespace terminal
