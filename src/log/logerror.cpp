// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/logerror.h"

#include <QStringDecoder>

namespace logfile {
namespace {

// The system's own words for an error the program has none of its own for,
// decoded from the code page they come in. Words with Latin letters (the
// system's English under the C locale, or another language) are left out:
// a Russian sentence takes only Russian words.
QString systemWords(const Error &error)
{
    if (error.systemText.empty() || error.systemEncoding.empty())
        return {};
    QStringDecoder decoder(error.systemEncoding.c_str());
    if (!decoder.isValid())
        return {};
    QString text
        = decoder.decode(QByteArrayView(error.systemText.data(), qsizetype(error.systemText.size())));
    if (decoder.hasError())
        return {};
    text = text.trimmed();
    while (text.endsWith(u'.'))
        text.chop(1);
    for (const QChar c : std::as_const(text)) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == QChar::ReplacementCharacter)
            return {};
    }
    // "Нет такого устройства" reads better inside a sentence in lower case;
    // an abbreviation in capitals stays as it is.
    if (text.size() > 1 && text[1].isLower())
        text[0] = text[0].toLower();
    return text;
}

struct Words {
    Problem problem;
    const char16_t *writing; // the log, the CSV
    const char16_t *reading = nullptr; // a folder or a log the summary reads, where the words differ
};

// The program's own words for every reason but those that need a number
// or depend on more than the problem.
constexpr Words ownWords[] = {
    { Problem::BadName, u"недопустимое имя файла" },
    { Problem::Link, u"под этим именем уже есть ссылка на другое место",
        u"это ссылка, а ссылки сводка не открывает" },
    { Problem::Folder, u"под этим именем уже есть папка", u"это папка, а не файл" },
    { Problem::Pipe, u"под этим именем уже есть именованный канал, а не обычный файл",
        u"это именованный канал, а не файл" },
    { Problem::NotPlainFile, u"под этим именем уже есть устройство или сокет, а не обычный файл",
        u"это не обычный файл" },
    { Problem::Locked, u"его сейчас пишет другая копия программы" },
    { Problem::Access, u"нет прав доступа", u"нет прав на чтение" },
    { Problem::NoSpace, u"на диске нет места" },
    { Problem::Quota, u"превышена дисковая квота" },
    { Problem::ReadOnly, u"диск защищен от записи" },
    { Problem::NameTooLong, u"слишком длинное имя файла" },
    { Problem::TooBig, u"файл стал слишком большим", u"файл слишком велик для протокола" },
    { Problem::Io, u"ошибка ввода-вывода" },
    { Problem::TooManyFiles, u"открыто слишком много файлов" },
    { Problem::NoMemory, u"недостаточно памяти" },
    { Problem::Busy, u"файл или диск занят другой программой" },
    { Problem::Stale, u"файл на сетевом или съёмном диске стал недоступен" },
    { Problem::Corrupt, u"файловая система повреждена, диск нужно проверить" },
    { Problem::Network, u"нет связи с сетевым диском" },
    { Problem::NotSupported, u"файловая система диска не умеет того, что нужно протоколу" },
    { Problem::TooManyLinks, u"у файла слишком много имён" },
    { Problem::Interrupted, u"действие с файлом было прервано" },
    { Problem::NameKeepsChanging, u"под этим именем раз за разом появляется другой файл" },
    { Problem::Exists, u"под этим именем уже есть файл" },
    { Problem::LogName,
        u"это имя протокола (на «.log») или ссылка на протокол, а протоколы сводка не трогает" },
    { Problem::ReaderGone, u"программа, которая читала вывод, закрыла канал" },
};

} // namespace

QString reasonFor(const Error &error, Where where, bool folderKnown)
{
    const bool reading = where != Where::Writing;
    for (const Words &w : ownWords) {
        if (w.problem == error.problem)
            return QString::fromUtf16(reading && w.reading ? w.reading : w.writing);
    }
    switch (error.problem) {
    case Problem::NotFound:
        if (where == Where::ReadingFolder)
            return QStringLiteral("такой папки нет");
        if (where == Where::ReadingFile)
            return QStringLiteral("файл исчез, пока читалась папка");
        [[fallthrough]];
    case Problem::NotFolder:
        if (reading)
            return QStringLiteral("это не папка");
        return folderKnown ? QStringLiteral("папка не найдена")
                           : QStringLiteral("папка удалена или недоступна");
    case Problem::NoKeptNumber:
        return QStringLiteral(
            "прежний протокол под этим именем некуда сохранить: заняты все номера от 1 до %1")
            .arg(MaxKept);
    case Problem::Internal:
        return QStringLiteral("внутренняя ошибка программы (номер %1)").arg(error.code);
    default:
        break;
    }
    const QString words = systemWords(error);
    const QString own = QStringLiteral("ошибка системы номер %1").arg(error.code);
    return words.isEmpty() ? own : QStringLiteral("%1: %2").arg(own, words);
}

} // namespace logfile
