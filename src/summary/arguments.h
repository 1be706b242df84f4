// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The arguments of --summary, read strictly (arguments.cpp).

#include <QString>
#include <QStringList>

#include <optional>

namespace summary {

struct Arguments {
    QString folder;
    std::optional<QString> csvFile;
    bool force = false;
};

// True when the arguments (the program's name first) name --summary, --csv
// or --force before a "--": then run() answers, wrong arguments included.
bool isRequested(const QStringList &arguments);

// The arguments read, or nothing with *error telling the mistake (lower
// case, no full stop).
std::optional<Arguments> parse(const QStringList &arguments, QString &error);

// The summary's usage line for --help ("kvarelin --summary …") and the
// lines it gives the summary's options.
QString usageLine();
QString helpText();

} // namespace summary
