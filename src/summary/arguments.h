// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The arguments of --summary, read strictly (arguments.cpp).

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace summary {

struct Arguments {
    QString folder;
    std::string nativeFolder; // as the system's calls take it (terminal.h)
    std::optional<QString> csvFile;
    std::string nativeCsvFile;
    std::optional<QString> xlsxFile;
    std::string nativeXlsxFile;
    bool force = false;
};

// True when the arguments (the program's name first) name --summary,
// --summary=, --csv or --force before a "--": then run() answers, wrong
// arguments included.
bool isRequested(const QStringList &arguments);

// The summary's long options, without their dashes.
QStringList optionNames();

// The arguments read, or nothing with `error` telling the mistake (lower
// case, no full stop) and, for an option mistyped, `hint` the option most
// likely meant (optionguess.h). `native` holds the same arguments as the
// system gave them, or nothing: then the names are the text's UTF-8.
std::optional<Arguments> parse(
    const QStringList &arguments, const std::vector<std::string> &native, QString &error, QString &hint);

// The summary's usage line for --help ("kvarelin --summary …") and the
// lines it gives the summary's options.
QString usageLine();
QString helpText();

} // namespace summary
