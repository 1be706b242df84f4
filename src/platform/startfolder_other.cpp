// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/startfolder.h"

QString startfolder::advice()
{
    return QStringLiteral("\nПротокол пишется в папку, из которой запущена программа. Запустите программу "
                          "из папки, где Вы можете создавать файлы, например из своей домашней папки.");
}
