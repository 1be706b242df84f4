// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/testlog.h"

#include "platform/cp1251.h"

#include <QDir>
#include <QStringDecoder>

namespace {

// The system's own words for an error the program has none of its own for,
// decoded from the code page they come in. Words with Latin letters (the
// system's English under the C locale, or another language) are left out:
// a Russian sentence takes only Russian words.
QString systemWords(const logfile::Error &error)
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

} // namespace

namespace {

struct Words {
    logfile::Problem problem;
    const char16_t *words;
};

// The program's own words for every reason but those that need a number.
constexpr Words ownWords[] = {
    { logfile::Problem::BadName, u"недопустимое имя файла" },
    { logfile::Problem::Link, u"под этим именем уже есть ссылка на другое место" },
    { logfile::Problem::Folder, u"под этим именем уже есть папка" },
    { logfile::Problem::Pipe, u"под этим именем уже есть именованный канал, а не обычный файл" },
    { logfile::Problem::NotPlainFile, u"под этим именем уже есть устройство или сокет, а не обычный файл" },
    { logfile::Problem::Locked, u"его сейчас пишет другая копия программы" },
    { logfile::Problem::Access, u"нет прав доступа" },
    { logfile::Problem::NoSpace, u"на диске нет места" },
    { logfile::Problem::Quota, u"превышена дисковая квота" },
    { logfile::Problem::ReadOnly, u"диск защищен от записи" },
    { logfile::Problem::NameTooLong, u"слишком длинное имя файла" },
    { logfile::Problem::TooBig, u"файл стал слишком большим" },
    { logfile::Problem::Io, u"ошибка ввода-вывода" },
    { logfile::Problem::TooManyFiles, u"открыто слишком много файлов" },
    { logfile::Problem::NoMemory, u"недостаточно памяти" },
    { logfile::Problem::Busy, u"файл или диск занят другой программой" },
    { logfile::Problem::Stale, u"файл на сетевом или съёмном диске стал недоступен" },
    { logfile::Problem::Corrupt, u"файловая система повреждена, диск нужно проверить" },
    { logfile::Problem::Network, u"нет связи с сетевым диском" },
    { logfile::Problem::NotSupported, u"файловая система диска не умеет того, что нужно протоколу" },
    { logfile::Problem::TooManyLinks, u"у файла слишком много имён" },
    { logfile::Problem::Interrupted, u"действие с файлом было прервано" },
    { logfile::Problem::NameKeepsChanging, u"под этим именем раз за разом появляется другой файл" },
    { logfile::Problem::Exists, u"под этим именем уже есть файл" },
    { logfile::Problem::LogName,
        u"это имя протокола (на «.log») или ссылка на протокол, а протоколы сводка не трогает" },
    { logfile::Problem::ReaderGone, u"программа, которая читала вывод, закрыла канал" },
};

} // namespace

QString testlog::reasonFor(const logfile::Error &error, bool folderKnown)
{
    using logfile::Problem;
    for (const Words &w : ownWords) {
        if (w.problem == error.problem)
            return QString::fromUtf16(w.words);
    }
    switch (error.problem) {
    case Problem::NoFolder:
        return folderKnown ? QStringLiteral("папка не найдена")
                           : QStringLiteral("папка удалена или недоступна");
    case Problem::NoKeptNumber:
        return QStringLiteral(
            "прежний протокол под этим именем некуда сохранить: заняты все номера от 1 до %1")
            .arg(logfile::MaxKept);
    case Problem::Internal:
        return QStringLiteral("внутренняя ошибка программы (номер %1)").arg(error.code);
    default:
        break;
    }
    const QString words = systemWords(error);
    const QString own = QStringLiteral("ошибка системы номер %1").arg(error.code);
    return words.isEmpty() ? own : QStringLiteral("%1: %2").arg(own, words);
}

TestLog::~TestLog()
{
    close();
}

bool TestLog::create(const QString &fileName)
{
    close();
    m_failed = false;
    m_problem = logfile::Problem::None;
    m_error.clear();
    m_kept.clear();
    m_pending.clear();
    m_flushed = 0;
    m_name = fileName;

    // The path is made for messages only; the file is opened by its name
    // in the current folder, which works however deep that folder lies.
    const QString folder = QDir::currentPath();
    m_path = folder;
    if (!m_path.isEmpty() && !m_path.endsWith(u'/'))
        m_path += u'/';
    if (!m_path.isEmpty())
        m_path += fileName;

    // Spare descriptors handed back when the last open found none are
    // taken again, now that the box that said so is closed.
    logfile::keepSpareDescriptors();
    logfile::Error error;
    std::string kept;
    const QByteArray name = fileName.toUtf8();
    if (fileName.contains(QChar(u'\0')))
        error.problem = logfile::Problem::BadName;
    else
        m_file = logfile::File::openNew(
            std::string_view(name.constData(), std::size_t(name.size())), error, &kept);
    if (!m_file.isOpen()) {
        fail(error);
        return false;
    }
    m_kept = QString::fromUtf8(kept);
    return true;
}

void TestLog::writeHeader(QStringView testerName)
{
    // Filtered once more here: whatever the caller passes, the name stays
    // on the first line.
    writeLine(QStringLiteral("Тестируемый(ая): ") + testlog::filterName(testerName));
    writeLine(u"Баллы по вопросам:");
}

void TestLog::writeQuestion(int number)
{
    writeLine(QString::asprintf("Вопрос %d.", number));
}

void TestLog::writeAnswer(const bank::Points &points)
{
    static_assert(bank::PeopleCount == 7);
    writeLine(QString::asprintf("%4d %4d %4d %4d %4d %4d %4d", int(points[0]), int(points[1]), int(points[2]),
        int(points[3]), int(points[4]), int(points[5]), int(points[6])));
}

void TestLog::writeResults(const bank::Points &totals)
{
    static const char *const labels[bank::PeopleCount]
        = { "Ваниар", "Нолдор", "Тэлери", "Синдар", "Нандор", "Авари", "Эллери Ахэ" };
    writeLine(u"Результаты тестирования:");
    for (int p = 0; p < bank::PeopleCount; ++p)
        writeLine(QString::asprintf("%s: %d", labels[p], int(totals[p])));
    writeLine(u"Чем больше баллов набрано в той или иной графе,");
    writeLine(u"тем больше вероятность того, что Вы принадлежите");
    writeLine(u"именно к данному эльфийскому народу.");
}

bool TestLog::flush()
{
    if (!m_file.isOpen())
        return !m_failed;
    logfile::Error error;
    if (!m_file.write(m_pending.constData(), std::size_t(m_pending.size()), error) || !m_file.sync(error)) {
        fail(error);
        return false;
    }
    m_flushed += std::uint64_t(m_pending.size());
    m_pending.clear();
    return true;
}

bool TestLog::close()
{
    if (!m_file.isOpen())
        return !m_failed;
    if (flush()) {
        logfile::Error error;
        if (!m_file.close(error))
            fail(error);
    }
    return !m_failed;
}

void TestLog::writeLine(QStringView text)
{
    if (!m_file.isOpen())
        return;
    m_pending += cp1251::encode(text);
    m_pending += "\r\n";
}

// Keeps the first reason and ends all writing: what was not yet flushed is
// dropped, and whatever part of it reached the file is cut off again, so
// the file ends with the last line of the last good flush.
void TestLog::fail(const logfile::Error &error)
{
    if (!m_failed) {
        m_failed = true;
        m_problem = error.problem == logfile::Problem::None ? logfile::Problem::Io : error.problem;
        logfile::Error reason = error;
        reason.problem = m_problem;
        m_error = testlog::reasonFor(reason, !m_path.isEmpty());
    }
    m_pending.clear();
    if (m_file.isOpen()) {
        logfile::Error ignored;
        if (m_file.truncate(m_flushed, ignored))
            m_file.sync(ignored);
        m_file.close(ignored);
    }
}
