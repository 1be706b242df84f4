// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summarywindow/windowarguments.h"

#include "platform/commandline.h"
#include "platform/optionguess.h"
#include "summary/arguments.h"
#include "summary/terminaltext.h"

namespace summarywindow {
namespace {

// Recognises the option that opens the window and reads the folder given with it. isRequested()
// only looks for the option, while parse() goes over the same words strictly and returns at the
// first mistake. Each folder is carried in two forms side by side, a QString and the native bytes,
// which have to name the same place. The functions share no state beyond the constant option text.
const QString windowOption = QStringLiteral("--summary-window");

// The "=" is part of the match, so a longer word such as "--summary-windows" is not taken for this
// option and parse() reports it as unknown.
bool isWindowOption(const QString &argument)
{
    return argument == windowOption || argument.startsWith(windowOption + u'=');
}

} // namespace

bool isRequested(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--"))
            return false;
        if (isWindowOption(arguments[i]))
            return true;
    }
    return false;
}

QStringList optionNames()
{
    return { QStringLiteral("summary-window") };
}

std::optional<Arguments> parse(
    const QStringList &arguments, const std::vector<std::string> &native, QString &error, QString &hint)
{
    // Only an unknown option fills the hint, so one left from an earlier call must not survive.
    // The error is written on failure alone: success shows in the result, not in an empty error.
    hint.clear();
    // The terminal summary's options ask for what the window does itself.
    if (summary::isRequested(arguments)) {
        error = QStringLiteral("--summary-window не сочетается с --summary, --csv, --xlsx и --force: "
                               "окно само сохраняет сводку, куда укажут");
        return std::nullopt;
    }
    // `skip` counts bytes here but characters in the QString. The two agree because the option is
    // plain ASCII: "--summary-window=" is 17 of either, leaving "logs" of "--summary-window=logs".
    // An index that `native` lacks falls back to UTF-8.
    const auto nativeOf = [&](qsizetype i, std::size_t skip) {
        const std::string whole
            = std::size_t(i) < native.size() ? native[std::size_t(i)] : arguments[i].toStdString();
        return skip < whole.size() ? whole.substr(skip) : std::string();
    };
    Arguments parsed;
    bool folderGiven = false;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Only the first "--" ends the options; after it even "--summary-window" or a second "--"
        // is a folder name.
        if (options && argument == QStringLiteral("--")) {
            options = false;
            continue;
        }
        if (options && argument == windowOption)
            continue;
        QString folder;
        std::string nativeFolder;
        if (options && argument.startsWith(windowOption + u'=')) {
            folder = argument.mid(windowOption.size() + 1);
            nativeFolder = nativeOf(i, std::size_t(windowOption.size()) + 1);
            if (folder.isEmpty()) {
                error = QStringLiteral("после --summary-window= нужно имя папки");
                return std::nullopt;
            }
        } else if (options && argument.size() > 1 && argument.startsWith(u'-')) {
            // A lone "-" does not come here but is taken as a folder name.
            error = QStringLiteral("неизвестный параметр «%1»").arg(summary::visible(argument));
            hint = optionguess::meant(
                argument, optionNames() + summary::optionNames() + commandline::optionNames());
            return std::nullopt;
        } else if (argument.isEmpty()) {
            error = QStringLiteral("пустое имя папки");
            return std::nullopt;
        } else {
            folder = argument;
            nativeFolder = nativeOf(i, 0);
        }
        // Both spellings count together, so "--summary-window=a b" is refused at "b".
        if (folderGiven) {
            error = QStringLiteral("лишний аргумент «%1»: окно сводки показывает одну папку")
                        .arg(summary::visible(argument));
            return std::nullopt;
        }
        parsed.folder = folder;
        parsed.nativeFolder = nativeFolder;
        folderGiven = true;
    }
    if (!folderGiven) {
        parsed.folder = QStringLiteral(".");
        parsed.nativeFolder.assign(1, '.');
    }
    return parsed;
}

QString usageLine()
{
    return QStringLiteral("kvarelin --summary-window [ПАПКА]");
}

QString helpText()
{
    return QStringLiteral("      --summary-window [ПАПКА]\n"
                          "                         открыть окно «Сводка протоколов» для ПАПКИ\n"
                          "                         (по умолчанию текущей); новые и дописанные протоколы\n"
                          "                         видны сразу\n");
}

} // namespace summarywindow
