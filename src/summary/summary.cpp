// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// run(): the arguments read, the folder read, the table shown and the CSV
// written.

#include "summary/summary.h"

#include "log/logerror.h"
#include "log/outputfile.h"
#include "summary/arguments.h"
#include "summary/csv.h"
#include "summary/report.h"
#include "summary/table.h"
#include "summary/terminaltext.h"
#include "summary/workbook.h"

#include <QDir>
#include <QFile>

namespace summary {
namespace {

QString shownName(const QString &name)
{
    return visible(QDir::toNativeSeparators(name));
}

// Tells why the file cannot be written. A plain file already there gets
// the way to write over it; whatever else stands there, --force does not
// change the answer, so it is not offered.
void tellRefusal(const QString &name, const logfile::Error &error, const Output &output)
{
    if (error.problem == logfile::Problem::Exists)
        output.err(
            QStringLiteral("Файл «%1» уже есть. Чтобы записать сводку поверх него, добавьте --force.\n")
                .arg(shownName(name)));
    else
        output.err(QStringLiteral("Не удалось записать сводку в «%1»: %2.\n")
                       .arg(shownName(name), logfile::reasonFor(error, logfile::Where::Writing)));
}

outputfile::Existing existingOf(const Arguments &parsed)
{
    return parsed.force ? outputfile::Existing::Replace : outputfile::Existing::Refuse;
}

} // namespace

QString mistakeText(const QString &mistake, const QString &meant)
{
    QString text = QStringLiteral("kvarelin: %1.\n").arg(mistake);
    if (!meant.isEmpty())
        text += QStringLiteral("Может быть, имелось в виду %1?\n").arg(meant);
    return text + QStringLiteral("Справка: kvarelin --help\n");
}

int run(const QStringList &arguments, const std::vector<std::string> &native, const Output &output)
{
    QString error;
    QString hint;
    const std::optional<Arguments> parsed = parse(arguments, native, error, hint);
    if (!parsed) {
        output.err(mistakeText(error, hint));
        return WrongArguments;
    }
    // Refused before the folder is read, so that nothing is done in vain;
    // the write looks again all the same.
    const std::pair<const std::optional<QString> &, const std::string &> files[] = {
        { parsed->csvFile, parsed->nativeCsvFile },
        { parsed->xlsxFile, parsed->nativeXlsxFile },
    };
    for (const auto &[file, native] : files) {
        logfile::Error refusal;
        if (file && !outputfile::check(native, existingOf(*parsed), refusal)) {
            tellRefusal(*file, refusal, output);
            return CannotRead;
        }
    }

    Report report;
    QString why;
    if (!readFolder(parsed->nativeFolder, parsed->folder, report, &why)) {
        output.err(QStringLiteral("Не удалось прочитать папку «%1»: %2.\n").arg(visible(report.folder), why));
        return CannotRead;
    }
    // A table nobody can read still leaves the CSV asked for; the exit
    // code tells the table was lost.
    int exitCode = Done;
    logfile::Error failure;
    const bool shown = table(report, output.width ? output.width() : 0,
        [&](const QString &piece) { return output.out(piece, failure); });
    if (!shown) {
        output.err(QStringLiteral("Не удалось вывести сводку: %1.\n")
                       .arg(logfile::reasonFor(failure, logfile::Where::Writing)));
        exitCode = CannotRead;
    }
    if (!report.problems.isEmpty())
        output.err(report.problems.join(u'\n') + u'\n');

    for (const auto &[file, native] : files) {
        if (!file)
            continue;
        QByteArray bytes;
        if (&file == &parsed->csvFile) {
            bytes = csv(report);
        } else {
            QString why;
            bytes = workbook(report, why);
            if (bytes.isEmpty()) {
                output.err(
                    QStringLiteral("Не удалось записать сводку в «%1»: %2.\n").arg(shownName(*file), why));
                return CannotRead;
            }
        }
        if (!outputfile::write(native, std::string_view(bytes.constData(), std::size_t(bytes.size())),
                existingOf(*parsed), failure)) {
            tellRefusal(*file, failure, output);
            return CannotRead;
        }
    }
    return exitCode;
}

} // namespace summary
