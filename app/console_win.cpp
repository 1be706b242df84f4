// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kvarelin.com, the program's companion for the command prompt. kvarelin.exe
// is a program of the windows subsystem, and cmd (like PowerShell) does not
// wait for one: typed there, `kvarelin --summary` gave the prompt back before
// the table, the table came over it and %ERRORLEVEL% was not the program's.
// This console program sits beside kvarelin.exe under the same base name,
// which cmd and PowerShell find first for the bare word `kvarelin` (PATHEXT
// lists .COM before .EXE). It starts kvarelin.exe from its own folder with
// the same arguments and the same standard handles, so the answer goes in
// order into the same console, pipe or file, waits for it and returns its
// exit code.
//
// Where the arguments open a window, kvarelin.exe says so (the event named
// in KVARELIN_WINDOW_EVENT, app/running_win.cpp) and the prompt comes back
// at once, as for any windowed program; the companion leaves the parsing of
// the arguments to the program itself, so the two cannot disagree.
//
// Win32 alone, no Qt and no C++ library: a file of a few kilobytes.

#include <windows.h>

namespace {

HANDLE child = nullptr;

// A few texts in UTF-16 for the console, UTF-8 for a pipe or a file, as
// kvarelin.exe itself writes them.
void writeError(const wchar_t *text)
{
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE)
        return;
    const DWORD length = DWORD(lstrlenW(text));
    DWORD done = 0;
    DWORD mode = 0;
    if (GetConsoleMode(err, &mode)) {
        WriteConsoleW(err, text, length, &done, nullptr);
        return;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    char *bytes = size > 0 ? static_cast<char *>(HeapAlloc(GetProcessHeap(), 0, DWORD(size))) : nullptr;
    if (bytes != nullptr
        && WideCharToMultiByte(CP_UTF8, 0, text, int(length), bytes, size, nullptr, nullptr) == size)
        WriteFile(err, bytes, DWORD(size), &done, nullptr);
}

// The decimal digits of n, for a text.
void appendNumber(wchar_t *text, ULONG_PTR n)
{
    wchar_t digits[24];
    int i = 23;
    digits[i] = L'\0';
    do {
        digits[--i] = wchar_t(L'0' + n % 10);
        n /= 10;
    } while (n != 0);
    lstrcatW(text, digits + i);
}

// Ctrl+C, Ctrl+Break and a closed console window end the program with its
// companion, as they end any console program: kvarelin.exe, which is not
// always attached to the console (its output goes to a file), may not get
// the signal itself. The code is the one Windows gives a program that
// Ctrl+C ended.
BOOL WINAPI onConsoleControl(DWORD)
{
    if (child != nullptr)
        TerminateProcess(child, DWORD(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

// An inheritable copy of a standard handle: the child gets exactly these
// (STARTF_USESTDHANDLES), whatever the inheritability of the companion's own.
HANDLE inheritable(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    HANDLE copy = nullptr;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE
        || !DuplicateHandle(
            GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
        return handle;
    return copy;
}

// The arguments as typed: the command line after the program's own name,
// which ends at the closing quote when it begins with one and at the first
// blank otherwise (the rule of CommandLineToArgvW and the C run time).
const wchar_t *argumentsOf(const wchar_t *line)
{
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"')
            ++line;
        return *line == L'"' ? line + 1 : line;
    }
    while (*line != L'\0' && *line != L' ' && *line != L'\t')
        ++line;
    return line;
}

} // namespace

int wmain()
{
    // kvarelin.exe in the companion's own folder, never one found on PATH.
    // A long path may need up to 32767 characters.
    static wchar_t program[32768];
    const DWORD length = GetModuleFileNameW(nullptr, program, 32768 - 16);
    if (length == 0 || length >= 32768 - 16) {
        writeError(L"kvarelin: не удалось узнать папку программы.\r\n");
        return 1;
    }
    DWORD slash = length;
    while (slash > 0 && program[slash - 1] != L'\\' && program[slash - 1] != L'/')
        --slash;
    lstrcpyW(program + slash, L"kvarelin.exe");

    const wchar_t *arguments = argumentsOf(GetCommandLineW());
    const int size = lstrlenW(program) + lstrlenW(arguments) + 3;
    wchar_t *line = static_cast<wchar_t *>(HeapAlloc(GetProcessHeap(), 0, sizeof(wchar_t) * size));
    if (line == nullptr) {
        writeError(L"kvarelin: не хватает памяти.\r\n");
        return 1;
    }
    lstrcpyW(line, L"\"");
    lstrcatW(line, program);
    lstrcatW(line, L"\"");
    lstrcatW(line, arguments);

    // The program signals this event when it opens a window instead of
    // answering on the console.
    SECURITY_ATTRIBUTES inherit { sizeof inherit, nullptr, TRUE };
    const HANDLE windowShown = CreateEventW(&inherit, TRUE, FALSE, nullptr);
    if (windowShown != nullptr) {
        wchar_t number[24] = L"";
        appendNumber(number, reinterpret_cast<ULONG_PTR>(windowShown));
        SetEnvironmentVariableW(L"KVARELIN_WINDOW_EVENT", number);
    }

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(STD_INPUT_HANDLE);
    startup.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
    startup.hStdError = inheritable(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(program, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        const DWORD code = GetLastError();
        // The system's own words for it, in the system's language, without
        // their line end.
        wchar_t reason[512] = L"";
        DWORD end = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
            0, reason, 512, nullptr);
        while (end > 0 && (reason[end - 1] == L'\r' || reason[end - 1] == L'\n' || reason[end - 1] == L'.'))
            reason[--end] = L'\0';
        static wchar_t text[32768 + 700];
        lstrcpyW(text, L"kvarelin: не удалось запустить «");
        lstrcatW(text, program);
        lstrcatW(text, L"»: ");
        lstrcatW(text, reason);
        lstrcatW(text, L" (код ");
        appendNumber(text, code);
        lstrcatW(text, L").\r\n");
        writeError(text);
        return 1;
    }
    CloseHandle(process.hThread);
    child = process.hProcess;
    SetConsoleCtrlHandler(onConsoleControl, TRUE);

    const HANDLE waitFor[2] = { process.hProcess, windowShown };
    const DWORD which = WaitForMultipleObjects(windowShown != nullptr ? 2 : 1, waitFor, FALSE, INFINITE);
    // A window is open: it goes on by itself, and a program that opens its
    // window ends with 0 however it ends.
    if (which == WAIT_OBJECT_0 + 1)
        return 0;
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    return int(code);
}
