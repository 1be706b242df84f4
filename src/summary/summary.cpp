// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// run(): the arguments read, the folder read, the table shown and the CSV
// written.

#include "summary/summary.h"

#include "log/logerror.h"
#include "summary/arguments.h"
#include "summary/csv.h"
#include "summary/report.h"
#include "summary/table.h"
#include "summary/terminaltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace summary {
namespace {

// True, with the message given, when the CSV would stand over a file
// without --force. Refused before the folder is read, so nothing is done
// in vain; the file is made with a check of its own all the same.
bool refusedOverwrite(const Arguments &parsed, const Output &output)
{
    if (!parsed.csvFile || parsed.force)
        return false;
    const QFileInfo target(*parsed.csvFile);
    if (!target.exists() && !target.isSymLink())
        return false;
    output.err(QStringLiteral("Файл «%1» уже есть. Чтобы записать сводку поверх него, добавьте --force.\n")
                   .arg(visible(QDir::toNativeSeparators(*parsed.csvFile))));
    return true;
}

// Why the call just made on `file` failed, in the words of the log's table
// (logerror.h): the error the system left, read before anything else can
// change it (and cleared before the call), a folder where the file should
// be, or Qt's own kind of error where the system left none.
QString failureOf(const QFileDevice &file, const QString &name)
{
    logfile::Error error = logfile::lastSystemError();
    if (QFileInfo(name).isDir()) {
        error = logfile::Error();
        error.problem = logfile::Problem::Folder;
    } else if (error.code == 0) {
        error = logfile::Error();
        error.problem = file.error() == QFileDevice::ResourceError ? logfile::Problem::NoSpace
            : file.error() == QFileDevice::PermissionsError        ? logfile::Problem::Access
                                                                   : logfile::Problem::Io;
    }
    return logfile::reasonFor(error, logfile::Where::Writing);
}

// Writes the CSV; returns what went wrong, empty when nothing did.
QString writeCsv(const QString &name, const QByteArray &bytes, bool force)
{
    QString failure;
    logfile::clearSystemError();
    if (force) {
        // Written beside and put in place at the end: a failure leaves
        // the earlier file as it was. Flushed before the commit: Qt 6.4's
        // commit() puts a file in place whose last write failed in its own
        // flush (a full disk), cut short.
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
            || !file.commit())
            failure = failureOf(file, name);
    } else {
        // NewOnly makes the file only where none stands, even one made
        // since the check before the folder was read.
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            failure = failureOf(file, name);
            if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
                failure = QStringLiteral("файл уже есть");
        } else {
            const bool written = file.write(bytes) == bytes.size() && file.flush();
            if (!written)
                failure = failureOf(file, name);
            logfile::clearSystemError();
            file.close();
            if (failure.isEmpty() && file.error() != QFileDevice::NoError)
                failure = failureOf(file, name);
            if (!failure.isEmpty())
                file.remove();
        }
    }
    return failure;
}

} // namespace

int run(const QStringList &arguments, const Output &output)
{
    QString error;
    const std::optional<Arguments> parsed = parse(arguments, error);
    if (!parsed) {
        output.err(QStringLiteral("kvarelin: %1.\nСправка: kvarelin --help\n").arg(error));
        return WrongArguments;
    }
    if (refusedOverwrite(*parsed, output))
        return CannotRead;

    Report report;
    QString why;
    if (!readFolder(parsed->folder, report, &why)) {
        output.err(QStringLiteral("Не удалось прочитать папку «%1»: %2.\n").arg(visible(report.folder), why));
        return CannotRead;
    }
    output.out(table(report));
    if (!report.problems.isEmpty())
        output.err(report.problems.join(u'\n') + u'\n');

    if (parsed->csvFile) {
        const QString &name = *parsed->csvFile;
        const QString failure = writeCsv(name, csv(report), parsed->force);
        if (!failure.isEmpty()) {
            output.err(QStringLiteral("Не удалось записать сводку в «%1»: %2.\n")
                           .arg(visible(QDir::toNativeSeparators(name)), failure));
            return CannotRead;
        }
    }
    return Done;
}

} // namespace summary
