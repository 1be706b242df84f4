// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/arguments.h"

#include "log/logfolder.h"
#include "platform/commandline.h"
#include "platform/optionguess.h"
#include "summary/terminaltext.h"

namespace summary {
namespace {

const QString summaryOption = QStringLiteral("--summary");
const QString csvOption = QStringLiteral("--csv");
const QString forceOption = QStringLiteral("--force");

// The argument `i` as the system gave it, from `skip` bytes on (an
// option's "--csv=" before the name is ASCII in every encoding).
std::string nativeOf(
    const QStringList &arguments, const std::vector<std::string> &native, qsizetype i, std::size_t skip = 0)
{
    const std::string whole
        = std::size_t(i) < native.size() ? native[std::size_t(i)] : arguments[i].toStdString();
    return skip < whole.size() ? std::string(whole.begin() + std::ptrdiff_t(skip), whole.end())
                               : std::string();
}

// Takes the file of --csv, given as "--csv ФАЙЛ" or "--csv=ФАЙЛ", moving i
// past it.
bool takeCsvFile(const QStringList &arguments, const std::vector<std::string> &native, qsizetype &i,
    Arguments &parsed, QString &error)
{
    const QString &argument = arguments[i];
    if (parsed.csvFile) {
        error = QStringLiteral("параметр --csv дан дважды");
        return false;
    }
    QString file;
    if (argument == csvOption) {
        if (i + 1 == arguments.size()) {
            error = QStringLiteral("после --csv нужно имя файла");
            return false;
        }
        file = arguments[++i];
        parsed.nativeCsvFile = nativeOf(arguments, native, i);
    } else {
        file = argument.mid(csvOption.size() + 1);
        parsed.nativeCsvFile = nativeOf(arguments, native, i, std::size_t(csvOption.size()) + 1);
    }
    if (file.isEmpty()) {
        error = QStringLiteral("после --csv нужно имя файла");
        return false;
    }
    parsed.csvFile = file;
    return true;
}

// What the words together must make: --summary itself, --force only with
// --csv, a CSV never under a log's name.
bool checkTogether(const Arguments &parsed, bool summary, QString &error)
{
    if (!summary) {
        error = QStringLiteral("--csv и --force действуют только вместе с --summary");
        return false;
    }
    if (parsed.force && !parsed.csvFile) {
        error = QStringLiteral("--force нужен только вместе с --csv");
        return false;
    }
    // The CSV must never be taken for a log, nor written over one.
    if (parsed.csvFile && logfolder::isLogName(parsed.csvFile->toStdString())) {
        error = QStringLiteral("файл сводки не может кончаться на «.log»: так называются протоколы");
        return false;
    }
    return true;
}

} // namespace

// Reads the arguments strictly: a summary is a command for a script too,
// and a word it does not know is a mistake to be told, not ignored.
std::optional<Arguments> parse(
    const QStringList &arguments, const std::vector<std::string> &native, QString &error, QString &hint)
{
    hint.clear();
    Arguments parsed;
    bool summary = false;
    bool folderGiven = false;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (options && argument == QStringLiteral("--")) {
            options = false;
        } else if (options && argument == summaryOption) {
            summary = true;
        } else if (options && argument.startsWith(summaryOption + u'=')) {
            // --summary=ПАПКА names the folder as a word of its own would.
            summary = true;
            if (folderGiven) {
                error
                    = QStringLiteral("лишний аргумент «%1»: сводка читает одну папку").arg(visible(argument));
                return std::nullopt;
            }
            parsed.folder = argument.mid(summaryOption.size() + 1);
            parsed.nativeFolder = nativeOf(arguments, native, i, std::size_t(summaryOption.size()) + 1);
            if (parsed.folder.isEmpty()) {
                error = QStringLiteral("после --summary= нужно имя папки");
                return std::nullopt;
            }
            folderGiven = true;
        } else if (options && argument == forceOption) {
            parsed.force = true;
        } else if (options && (argument == csvOption || argument.startsWith(csvOption + u'='))) {
            if (!takeCsvFile(arguments, native, i, parsed, error))
                return std::nullopt;
        } else if (options && argument.size() > 1 && argument.startsWith(u'-')) {
            error = QStringLiteral("неизвестный параметр «%1»").arg(visible(argument));
            hint = optionguess::meant(argument, optionNames() + commandline::optionNames());
            return std::nullopt;
        } else if (folderGiven) {
            error = QStringLiteral("лишний аргумент «%1»: сводка читает одну папку").arg(visible(argument));
            return std::nullopt;
        } else if (argument.isEmpty()) {
            error = QStringLiteral("пустое имя папки");
            return std::nullopt;
        } else {
            parsed.folder = argument;
            parsed.nativeFolder = nativeOf(arguments, native, i);
            folderGiven = true;
        }
    }
    if (!checkTogether(parsed, summary, error))
        return std::nullopt;
    if (!folderGiven) {
        parsed.folder = QStringLiteral(".");
        // assign(): GCC 12 warns falsely (-Wrestrict) on a literal assigned here.
        parsed.nativeFolder.assign(1, '.');
    }
    return parsed;
}

QStringList optionNames()
{
    return { QStringLiteral("summary"), QStringLiteral("csv"), QStringLiteral("force") };
}

bool isRequested(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--"))
            return false;
        if (argument == summaryOption || argument == forceOption || argument == csvOption
            || argument.startsWith(csvOption + u'=') || argument.startsWith(summaryOption + u'='))
            return true;
    }
    return false;
}

QString usageLine()
{
    return QStringLiteral("kvarelin --summary [ПАПКА] [--csv ФАЙЛ [--force]]");
}

QString helpText()
{
    return QStringLiteral("Сводка протоколов:\n"
                          "      --summary [ПАПКА]  показать все протоколы папки (по умолчанию текущей):\n"
                          "                         имя, файл, ход теста, семь итогов, ведущий народ,\n"
                          "                         а затем сколько прогонов вёл каждый народ\n"
                          "      --summary=ПАПКА    то же для ПАПКИ\n"
                          "      --csv ФАЙЛ, --csv=ФАЙЛ\n"
                          "                         вместе с --summary: записать те же строки в ФАЙЛ\n"
                          "                         (CSV: UTF-8 с BOM, разделитель «;»)\n"
                          "      --force            вместе с --csv: записать ФАЙЛ, даже если он уже есть\n"
                          "                         (только обычный файл: не ссылку, папку, устройство)\n"
                          "Сводка только читает папку. Коды выхода: 0 — готово, 1 — папку не прочитать\n"
                          "или CSV не записать, 2 — неверные аргументы.\n");
}

} // namespace summary
