// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/commandline.h"

#include "platform/optionguess.h"
#include "platform/terminal.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <array>

namespace commandline {
namespace {

// Turns the program's arguments into a request and builds the texts that answer them. The table in
// options() feeds the parser, the list of names for spotting typing errors and the help text, so a
// new option is added there, while parse() must also learn what it asks for. parse() passes over
// unknown options without a word; mistypedOption() is the separate check that finds them when they
// resemble a known name.
struct Option {
    QStringList names;
    QString description;
};

// The help lists these same options, so text and parser cannot drift apart.
const std::array<Option, 2> &options()
{
    // Each entry holds the short name first and the long one last; optionNames() and helpText()
    // pick them by that position.
    static const std::array<Option, 2> list { {
        { { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("показать эту справку и выйти") },
        { { QStringLiteral("v"), QStringLiteral("version") },
            QStringLiteral("показать версию программы и выйти") },
    } };
    return list;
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
    // Version is tested first, so "-h -v" gives Version whatever the order typed.
    if (parser.isSet(QStringLiteral("version")))
        return Request::Version;
    if (parser.isSet(QStringLiteral("help")))
        return Request::Help;
    return Request::Start;
}

// Long names only: "help" and "version", without dashes.
QStringList optionNames()
{
    QStringList names;
    for (const Option &option : options())
        names << option.names.constLast();
    return names;
}

QStringList mistypedOption(const QStringList &arguments, const QStringList &names)
{
    // Starts at 1 because the first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // By convention "--" ends the options, so what follows is never taken for a mistyped one.
        if (arguments[i] == QStringLiteral("--"))
            break;
        const QString meant = optionguess::meant(arguments[i], names);
        // The first match wins and is returned as a pair, the argument as typed and then the name
        // meant. An empty list means nothing was mistyped.
        if (!meant.isEmpty())
            return { arguments[i], meant };
    }
    return {};
}

QString helpText(const QStringList &moreUsage, const QString &moreOptions)
{
    QString text = QStringLiteral("Использование: kvarelin [параметр]\n");
    // The indent is as wide as "Использование: ", 15 characters, so further usages line up under
    // the first.
    for (const QString &usage : moreUsage)
        text += QStringLiteral("               ") + usage + u'\n';
    text += QStringLiteral("\n"
                           "Кварелин — тест эльфийской принадлежности: 50 вопросов о том, к какому\n"
                           "из семи эльфийских народов вы принадлежите. Ответы и итоги записываются\n"
                           "в протокол «<имя>.log» в текущей папке.\n"
                           "\n"
                           "Параметры:\n");
    for (const Option &option : options()) {
        const QString names
            = QStringLiteral("-%1, --%2").arg(option.names.constFirst(), option.names.constLast());
        // 13 is the width of "-v, --version", the longest entry; "-h, --help" has 10 characters
        // and gets 3 spaces. A longer option needs a larger number to keep the descriptions in one
        // column.
        text += QStringLiteral("  %1  %2\n").arg(names.leftJustified(13), option.description);
    }
    // `moreOptions` goes in as it stands, so the caller brings its indents and line ends.
    text += u'\n' + moreOptions;
    text += QStringLiteral("\n"
                           "Другие аргументы программа не читает: без этих параметров\n"
                           "она открывает главное окно. Параметр с опечаткой в одну букву\n"
                           "она не принимает и подсказывает верный.\n");
    const QString systemLine = terminal::helpLine();
    if (!systemLine.isEmpty())
        text += u'\n' + systemLine + u'\n';
    return text;
}

QString versionText()
{
    // KVARELIN_VERSION must be a string literal, as the compiler joins it with its neighbours.
    return QStringLiteral("Кварелин (kvarelin) " KVARELIN_VERSION "\n"
                          "Copyright © 2026 разработчики Кварелина.\n"
                          "Лицензия GPL-3.0-or-later: GNU GPL версии 3 или более поздней\n"
                          "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                          "Это свободная программа: ее можно изменять и распространять.\n"
                          "Нет НИКАКИХ ГАРАНТИЙ в пределах, допускаемых законом.\n");
}

} // namespace commandline
