// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// `kvarelin --summary-window [ПАПКА]`: the «Сводка протоколов» window over
// a folder of logs, the working folder when none is named (the folder the
// program writes its logs to: where a launcher or a shortcut starts it).
// Read strictly, like the summary's words on the terminal: one folder at
// most, no option besides; the terminal summary's own options (--summary,
// --csv, --xlsx, --force) are refused with it, since the window saves its
// files itself, where the host chooses.

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace summarywindow {

struct Arguments {
    QString folder;
    std::string nativeFolder; // as the system's calls take it (terminal.h)
};

// True when the arguments (the program's name first) name --summary-window
// or --summary-window= before a "--".
bool isRequested(const QStringList &arguments);

// The window's long option, without its dashes.
QStringList optionNames();

// The arguments read, or nothing with `error` telling the mistake (lower
// case, no full stop) and, for an option mistyped, `hint` the option most
// likely meant. `native` as for summary::parse().
std::optional<Arguments> parse(
    const QStringList &arguments, const std::vector<std::string> &native, QString &error, QString &hint);

// The usage line for --help and the lines it gives the option.
QString usageLine();
QString helpText();

} // namespace summarywindow
