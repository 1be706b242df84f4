// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/testlog.h"

#include "log/logerror.h"
#include "log/logformat.h"
#include "platform/cp1251.h"

#include <QDir>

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
    // A NUL in the name stays in the bytes, where openNew() refuses it.
    m_file
        = logfile::File::openNew(std::string_view(name.constData(), std::size_t(name.size())), error, &kept);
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
    writeLine(logformat::testerLine(logname::filterName(testerName)));
    writeLine(logformat::pointsLine());
}

void TestLog::writeQuestion(int number)
{
    writeLine(logformat::questionLine(number));
}

void TestLog::writeAnswer(const logformat::Points &points)
{
    writeLine(logformat::answerLine(points));
}

void TestLog::writeResults(const logformat::Points &totals)
{
    writeLine(logformat::resultsLine());
    for (int p = 0; p < logformat::PeopleCount; ++p)
        writeLine(logformat::totalLine(p, totals[std::size_t(p)]));
    for (const QString &line : logformat::closingLines())
        writeLine(line);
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
    m_pending += logformat::LineEnd;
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
        m_error = logfile::reasonFor(reason, logfile::Where::Writing, !m_path.isEmpty());
    }
    m_pending.clear();
    if (m_file.isOpen()) {
        logfile::Error ignored;
        if (m_file.truncate(m_flushed, ignored))
            m_file.sync(ignored);
        m_file.close(ignored);
    }
}
