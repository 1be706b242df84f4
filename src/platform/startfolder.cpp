// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/startfolder.h"

#include "platform/messagebox.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QStringList namesOf(QString path)
{
    path.replace(u'\\', u'/');
    return path.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

namespace startfolder {

Place classify(const QString &folder, const QString &temporary)
{
    // Explorer numbers its copies: Temp1_a.zip, Temp2_a.zip for a second
    // one open at the same time.
    static const QRegularExpression zipCopy(
        QStringLiteral("^Temp[0-9]+_(.+\\.zip)$"), QRegularExpression::CaseInsensitiveOption);
    const QStringList names = namesOf(folder);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = zipCopy.match(name);
        if (match.hasMatch())
            return { Kind::ZipCopy, match.captured(1) };
    }
    const QStringList temporaryNames = namesOf(temporary);
    if (temporaryNames.isEmpty() || temporaryNames.size() > names.size())
        return {};
    for (qsizetype i = 0; i < temporaryNames.size(); ++i) {
        if (names[i].compare(temporaryNames[i], Qt::CaseInsensitive) != 0)
            return {};
    }
    return { Kind::Temporary, {} };
}

QString warningCaption()
{
    return QStringLiteral("Протоколы не сохранятся");
}

QString warning(const Place &place)
{
    switch (place.kind) {
    case Kind::Kept:
        break;
    case Kind::ZipCopy:
        // Explorer's command stays on one line (a no-break space).
        return QStringLiteral(
            "Программа запущена прямо из архива «%1». Windows распаковала её во временную "
            "папку и удалит эту папку вместе с протоколами тестирования, которые в неё "
            "запишет программа.\n\n"
            "Чтобы протоколы сохранились, закройте программу и распакуйте архив: щёлкните "
            "его правой кнопкой мыши, выберите «Извлечь\u00A0все…» и укажите папку, например "
            "«Документы». Затем запустите kvarelin.exe из распакованной папки.\n\n"
            "Если протокол не нужен, можно продолжать.")
            .arg(place.archive);
    case Kind::Temporary:
        return QStringLiteral("Программа запущена из временной папки Windows. Windows очищает эту папку, и "
                              "протоколы тестирования, которые в неё запишет программа, пропадут.\n\n"
                              "Чтобы протоколы сохранились, закройте программу, скопируйте её папку туда, "
                              "где файлы хранятся, например в «Документы», и запустите kvarelin.exe "
                              "оттуда.\n\n"
                              "Если протокол не нужен, можно продолжать.");
    }
    return {};
}

void warnIfLost()
{
    const QString text = warning(ofWorkingFolder());
    if (!text.isEmpty())
        msgbox::show(text, warningCaption(), msgbox::IconWarning | msgbox::Ok);
}

} // namespace startfolder
