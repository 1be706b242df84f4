// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/commandline.h"

#include "summary/arguments.h"
#include "summary/summary.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <array>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace commandline {
namespace {

struct Option {
    QStringList names;
    QString description;
};

// The help lists these same options, so text and parser cannot drift apart.
const std::array<Option, 2> &options()
{
    static const std::array<Option, 2> list { {
        { { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("показать эту справку и выйти") },
        { { QStringLiteral("v"), QStringLiteral("version") },
            QStringLiteral("показать версию программы и выйти") },
    } };
    return list;
}

// A program of the windows subsystem has no console of its own: when its
// output is not redirected, it writes to the console of the command prompt
// it was started from, in UTF-16, so that Cyrillic shows whatever the code
// page. Redirected output (a pipe, a file) gets UTF-8 as everywhere else.
void write(const QString &text, bool error)
{
#ifdef _WIN32
    HANDLE out = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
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
#else
    const QByteArray bytes = text.toUtf8();
    std::FILE *stream = error ? stderr : stdout;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
#endif
}

void writeOut(const QString &text)
{
    write(text, false);
}

void writeErr(const QString &text)
{
    write(text, true);
}

// The arguments as typed: on Windows argv holds them in the ANSI code page,
// which cannot hold every name of a folder, so they are taken from the
// command line itself.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
#ifdef _WIN32
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

Request parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-abc" stays one unknown option instead of -a, -b, -c: an argument
    // such as "-hx" must not ask for help.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option &option : options())
        parser.addOption(QCommandLineOption(option.names, option.description));
    // Unknown options make parse() report an error; the options it knows
    // are still set, and everything else is ignored by design.
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("version")))
        return Request::Version;
    if (parser.isSet(QStringLiteral("help")))
        return Request::Help;
    if (summary::isRequested(arguments))
        return Request::Summary;
    return Request::Start;
}

QString helpText()
{
    QString text = QStringLiteral("Использование: kvarelin [параметр]\n"
                                  "               kvarelin --summary [ПАПКА] [--csv ФАЙЛ [--force]]\n"
                                  "\n"
                                  "Кварелин — тест эльфийской принадлежности: 50 вопросов о том, к какому\n"
                                  "из семи эльфийских народов вы принадлежите. Ответы и итоги записываются\n"
                                  "в протокол «<имя>.log» в текущей папке.\n"
                                  "\n"
                                  "Параметры:\n");
    for (const Option &option : options()) {
        const QString names
            = QStringLiteral("-%1, --%2").arg(option.names.constFirst(), option.names.constLast());
        text += QStringLiteral("  %1  %2\n").arg(names.leftJustified(13), option.description);
    }
    text += u'\n' + summary::helpText();
    text += QStringLiteral("\n"
                           "Другие аргументы программа не читает: без этих параметров\n"
                           "она открывает главное окно.\n");
    return text;
}

QString versionText()
{
    return QStringLiteral("Кварелин (kvarelin) " KVARELIN_VERSION "\n"
                          "Copyright © 2026 разработчики Кварелина.\n"
                          "Лицензия GPL-3.0-or-later: GNU GPL версии 3 или более поздней\n"
                          "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                          "Это свободная программа: ее можно изменять и распространять.\n"
                          "Нет НИКАКИХ ГАРАНТИЙ в пределах, допускаемых законом.\n");
}

std::optional<int> answer(int argc, char *argv[])
{
    // Nothing to look at: the usual start costs no parser at all.
    if (argc <= 1)
        return std::nullopt;
    const QStringList arguments = argumentsOf(argc, argv);
    switch (parse(arguments)) {
    case Request::Help:
        writeOut(helpText());
        return 0;
    case Request::Version:
        writeOut(versionText());
        return 0;
    case Request::Summary:
        return summary::run(arguments, { writeOut, writeErr });
    case Request::Start:
        break;
    }
    return std::nullopt;
}

} // namespace commandline
