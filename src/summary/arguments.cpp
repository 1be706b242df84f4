// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/arguments.h"

#include "log/logfolder.h"
#include "platform/commandline.h"
#include "platform/optionguess.h"
#include "summary/terminaltext.h"
#include "summary/workbook.h"

namespace summary {
namespace {

const QString summaryOption = QStringLiteral("--summary");
const QString csvOption = QStringLiteral("--csv");
const QString forceOption = QStringLiteral("--force");
const QString xlsxOption = QStringLiteral("--xlsx");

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

// Takes the file of --csv or --xlsx (`option`), given as "--csv ФАЙЛ" or
// "--csv=ФАЙЛ", moving i past it.
bool takeFile(const QString &option, const QStringList &arguments, const std::vector<std::string> &native,
    qsizetype &i, std::optional<QString> &file, std::string &nativeFile, QString &error)
{
    const QString &argument = arguments[i];
    if (file) {
        error = QStringLiteral("параметр %1 дан дважды").arg(option);
        return false;
    }
    QString name;
    if (argument == option) {
        if (i + 1 == arguments.size()) {
            error = QStringLiteral("после %1 нужно имя файла").arg(option);
            return false;
        }
        name = arguments[++i];
        nativeFile = nativeOf(arguments, native, i);
    } else {
        name = argument.mid(option.size() + 1);
        nativeFile = nativeOf(arguments, native, i, std::size_t(option.size()) + 1);
    }
    if (name.isEmpty()) {
        error = QStringLiteral("после %1 нужно имя файла").arg(option);
        return false;
    }
    file = name;
    return true;
}

bool isFileOption(const QString &option, const QString &argument)
{
    return argument == option || argument.startsWith(option + u'=');
}

// What the words together must make: --summary itself, --force only with
// --csv, a CSV never under a log's name.
bool checkTogether(const Arguments &parsed, bool summary, QString &error)
{
    if (!summary) {
        error = QStringLiteral("--csv, --xlsx и --force действуют только вместе с --summary");
        return false;
    }
    if (parsed.force && !parsed.csvFile && !parsed.xlsxFile) {
        error = QStringLiteral("--force нужен только вместе с --csv или --xlsx");
        return false;
    }
    // A file of the summary must never be taken for a log, nor written
    // over one.
    for (const std::optional<QString> &file : { parsed.csvFile, parsed.xlsxFile }) {
        if (file && logfolder::isLogName(file->toStdString())) {
            error = QStringLiteral("файл сводки не может кончаться на «.log»: так называются протоколы");
            return false;
        }
    }
    if (parsed.xlsxFile && !canWriteWorkbook()) {
        error = QStringLiteral("эта сборка программы не записывает таблицы .xlsx (в ней нет libxlsxwriter); "
                               "возьмите --csv");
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
        } else if (options && isFileOption(csvOption, argument)) {
            if (!takeFile(csvOption, arguments, native, i, parsed.csvFile, parsed.nativeCsvFile, error))
                return std::nullopt;
        } else if (options && isFileOption(xlsxOption, argument)) {
            if (!takeFile(xlsxOption, arguments, native, i, parsed.xlsxFile, parsed.nativeXlsxFile, error))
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
    return { QStringLiteral("summary"), QStringLiteral("csv"), QStringLiteral("xlsx"),
        QStringLiteral("force") };
}

bool isRequested(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--"))
            return false;
        if (argument == summaryOption || argument == forceOption || isFileOption(csvOption, argument)
            || isFileOption(xlsxOption, argument) || argument.startsWith(summaryOption + u'='))
            return true;
    }
    return false;
}

QString usageLine()
{
    return canWriteWorkbook()
        ? QStringLiteral("kvarelin --summary [ПАПКА] [--csv ФАЙЛ] [--xlsx ФАЙЛ] [--force]")
        : QStringLiteral("kvarelin --summary [ПАПКА] [--csv ФАЙЛ [--force]]");
}

QString helpText()
{
    QString text
        = QStringLiteral("Сводка протоколов:\n"
                         "      --summary [ПАПКА]  показать все протоколы папки (по умолчанию текущей):\n"
                         "                         имя, файл, время, ход теста, семь итогов, ведущий\n"
                         "                         народ, а затем сколько пройденных до конца прогонов\n"
                         "                         вёл каждый народ; таблица по ширине терминала\n"
                         "      --summary=ПАПКА    то же для ПАПКИ\n"
                         "      --csv ФАЙЛ, --csv=ФАЙЛ\n"
                         "                         вместе с --summary: записать те же строки в ФАЙЛ\n"
                         "                         (CSV: UTF-8 с BOM, разделитель «;»)\n");
    if (canWriteWorkbook())
        text += QStringLiteral("      --xlsx ФАЙЛ, --xlsx=ФАЙЛ\n"
                               "                         вместе с --summary: записать таблицу Excel: имена\n"
                               "                         текстом, итоги числами, время датой, народы\n"
                               "                         с диаграммой\n");
    text += QStringLiteral("      --force            записать ФАЙЛ, даже если он уже есть (только обычный\n"
                           "                         файл: не ссылку, не папку, не устройство)\n"
                           "Сводка только читает папку. Коды выхода: 0 — готово, 1 — папку не прочитать\n"
                           "или файл не записать, 2 — неверные аргументы.\n");
    return text;
}

} // namespace summary
