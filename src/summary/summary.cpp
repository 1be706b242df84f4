// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// run(): the arguments read, the folder read, the table shown and the CSV
// written.

#include "summary/summary.h"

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

// Writes the CSV; returns what went wrong, empty when nothing did.
QString writeCsv(const QString &name, const QByteArray &bytes, bool force)
{
    QString failure;
    if (force) {
        // Written beside and put in place at the end: a failure leaves
        // the earlier file as it was.
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            failure = file.errorString();
    } else {
        // NewOnly makes the file only where none stands, even one made
        // since the check before the folder was read.
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            failure = QFileInfo::exists(name) || QFileInfo(name).isSymLink() ? QStringLiteral("файл уже есть")
                                                                             : file.errorString();
        else {
            const bool written = file.write(bytes) == bytes.size() && file.flush();
            file.close();
            if (!written || file.error() != QFileDevice::NoError) {
                failure = file.errorString();
                file.remove();
            }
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
