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

// The arguments read, or nothing with *error telling the mistake (lower
// case, no full stop).
std::optional<Arguments> parse(const QStringList &arguments, QString &error);

} // namespace summary
