// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/startfolder.h"

QString startfolder::advice()
{
    return QStringLiteral("\nПротокол пишется в папку, из которой запущена программа. Скопируйте папку "
                          "программы туда, где Вы можете создавать файлы, например в «Документы», и "
                          "запустите программу оттуда, или установите программу установщиком.");
}
