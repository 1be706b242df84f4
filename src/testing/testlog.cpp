// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/testlog.h"

#include "platform/cp1251.h"

#include <QDir>

namespace {

// Why a file could not be created or written, in words a tester reads in
// the middle of a sentence: lower case, no full stop.
QString reasonFor(const logfile::Error &error, bool folderKnown)
{
    using logfile::Problem;
    switch (error.problem) {
    case Problem::None:
        break;
    case Problem::BadName:
        return QStringLiteral("недопустимое имя файла");
    case Problem::Link:
        return QStringLiteral("под этим именем уже есть ссылка на другое место");
    case Problem::Folder:
        return QStringLiteral("под этим именем уже есть папка");
    case Problem::Pipe:
        return QStringLiteral("под этим именем уже есть именованный канал, а не обычный файл");
    case Problem::NotPlainFile:
        return QStringLiteral("под этим именем уже есть устройство или сокет, а не обычный файл");
    case Problem::Locked:
        return QStringLiteral("его сейчас пишет другая копия программы");
    case Problem::NoFolder:
        return folderKnown ? QStringLiteral("папка не найдена") : QStringLiteral("папка удалена или недоступна");
    case Problem::Access:
        return QStringLiteral("нет прав доступа");
    case Problem::NoSpace:
        return QStringLiteral("на диске нет места");
    case Problem::Quota:
        return QStringLiteral("превышена дисковая квота");
    case Problem::ReadOnly:
        return QStringLiteral("диск защищен от записи");
    case Problem::NameTooLong:
        return QStringLiteral("слишком длинное имя файла");
    case Problem::TooBig:
        return QStringLiteral("файл стал слишком большим");
    case Problem::Io:
        return QStringLiteral("ошибка ввода-вывода");
    case Problem::TooManyFiles:
        return QStringLiteral("открыто слишком много файлов");
    case Problem::NoMemory:
        return QStringLiteral("недостаточно памяти");
    case Problem::Other:
        break;
    }
    QString text = QString::fromUtf8(error.systemText);
    if (text.isEmpty())
        return QStringLiteral("ошибка номер %1").arg(error.code);
    // "No such device" reads better inside a sentence as "no such device";
    // an abbreviation in capitals stays as it is.
    if (text.size() > 1 && text[1].isLower())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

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
        m_error = reasonFor(reason, !m_path.isEmpty());
    }
    m_pending.clear();
    if (m_file.isOpen()) {
        logfile::Error ignored;
        if (m_file.truncate(m_flushed, ignored))
            m_file.sync(ignored);
        m_file.close(ignored);
    }
}
