// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/commandline.h"

#include "log/testlog.h"
#include "platform/optionguess.h"
#include "platform/terminal.h"
#include "summary/summary.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <array>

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

bool writeOut(const QString &text, logfile::Error &error)
{
    return terminal::write(terminal::Stream::Out, text, error);
}

void writeErr(const QString &text)
{
    // Standard error failing leaves nowhere to say so; the exit code does.
    logfile::Error ignored;
    terminal::write(terminal::Stream::Err, text, ignored);
}

// --help and --version end with 1 when their text could not be written.
int answerWith(const QString &text)
{
    logfile::Error error;
    if (writeOut(text, error))
        return 0;
    writeErr(
        QStringLiteral("kvarelin: не удалось вывести текст: %1.\n").arg(testlog::reasonFor(error, true)));
    return 1;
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
    if (!mistypedOption(arguments).isEmpty())
        return Request::Mistyped;
    return Request::Start;
}

QStringList mistypedOption(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--"))
            break;
        const QString meant = optionguess::meant(arguments[i], summary::optionNames());
        if (!meant.isEmpty())
            return { arguments[i], meant };
    }
    return {};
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
                           "она открывает главное окно. Параметр с опечаткой (--sumary)\n"
                           "она не принимает и подсказывает верный.\n");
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
    const std::vector<terminal::Argument> given = terminal::arguments(argc, argv);
    QStringList arguments;
    std::vector<std::string> native;
    for (const terminal::Argument &argument : given) {
        arguments << argument.text;
        native.push_back(argument.native);
    }
    switch (parse(arguments)) {
    case Request::Help:
        return answerWith(helpText());
    case Request::Version:
        return answerWith(versionText());
    case Request::Mistyped: {
        const QStringList mistyped = mistypedOption(arguments);
        writeErr(summary::mistakeText(
            QStringLiteral("неизвестный параметр «%1»").arg(summary::visible(mistyped[0])), mistyped[1]));
        return summary::WrongArguments;
    }
    case Request::Summary:
        return summary::run(arguments, native, { writeOut, writeErr, terminal::outputWidth });
    case Request::Start:
        break;
    }
    return std::nullopt;
}

} // namespace commandline
