// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/terminal.h"

#include "platform/widetext_win.h"

#include <cstdlib>

#include <windows.h>

#include <shellapi.h>

namespace terminal {
namespace {

// A program of the windows subsystem has no console of its own: when its
// output is not redirected, it attaches to the console of the command
// prompt it was started from.
HANDLE handleOf(Stream stream)
{
    HANDLE out = GetStdHandle(stream == Stream::Err ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
        static const HANDLE console = attached
            ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                nullptr, OPEN_EXISTING, 0, nullptr)
            : INVALID_HANDLE_VALUE;
        out = console;
    }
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
