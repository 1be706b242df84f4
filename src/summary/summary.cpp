// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary/summary.h"

#include "summary/logfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <limits>
#include <optional>

namespace summary {
namespace {

const QString summaryOption = QStringLiteral("--summary");
const QString csvOption = QStringLiteral("--csv");
const QString forceOption = QStringLiteral("--force");

struct Arguments {
    QString folder;
    std::optional<QString> csvFile;
    bool force = false;
};

// Reads the arguments strictly: a summary is a command for a script too,
// and a word it does not know is a mistake to be told, not ignored.
std::optional<Arguments> parse(const QStringList &arguments, QString &error)
{
    Arguments parsed;
    bool summary = false;
    bool folderGiven = false;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (options && argument == QStringLiteral("--")) {
            options = false;
        } else if (options && argument == summaryOption) {
            summary = true;
        } else if (options && argument == forceOption) {
            parsed.force = true;
        } else if (options && (argument == csvOption || argument.startsWith(csvOption + u'='))) {
            if (parsed.csvFile) {
                error = QStringLiteral("параметр --csv дан дважды");
                return std::nullopt;
            }
            QString file;
            if (argument == csvOption) {
                if (i + 1 == arguments.size()) {
                    error = QStringLiteral("после --csv нужно имя файла");
                    return std::nullopt;
                }
                file = arguments[++i];
            } else {
                file = argument.mid(csvOption.size() + 1);
            }
            if (file.isEmpty()) {
                error = QStringLiteral("после --csv нужно имя файла");
                return std::nullopt;
            }
            parsed.csvFile = file;
        } else if (options && argument.size() > 1 && argument.startsWith(u'-')) {
            error = QStringLiteral("неизвестный параметр «%1»").arg(visible(argument));
            return std::nullopt;
        } else if (folderGiven) {
            error = QStringLiteral("лишний аргумент «%1»: сводка читает одну папку").arg(visible(argument));
            return std::nullopt;
        } else if (argument.isEmpty()) {
            error = QStringLiteral("пустое имя папки");
            return std::nullopt;
        } else {
            parsed.folder = argument;
            folderGiven = true;
        }
    }
    if (!summary) {
        error = QStringLiteral("--csv и --force действуют только вместе с --summary");
        return std::nullopt;
    }
    if (parsed.force && !parsed.csvFile) {
        error = QStringLiteral("--force нужен только вместе с --csv");
        return std::nullopt;
    }
    // The CSV must never be taken for a log, nor written over one.
    if (parsed.csvFile && logfolder::isLogName(parsed.csvFile->toUtf8().toStdString())) {
        error = QStringLiteral("файл сводки не может кончаться на «.log»: так называются протоколы");
        return std::nullopt;
    }
    if (!folderGiven)
        parsed.folder = QStringLiteral(".");
    return parsed;
}

QString reasonFor(const logfolder::Error &error)
{
    using logfolder::Problem;
    switch (error.problem) {
    case Problem::None:
        break;
    case Problem::NotFound:
        return QStringLiteral("файл исчез, пока читалась папка");
    case Problem::NotFolder:
        return QStringLiteral("это не папка");
    case Problem::Access:
        return QStringLiteral("нет прав на чтение");
    case Problem::Link:
        return QStringLiteral("это ссылка, а ссылки сводка не открывает");
    case Problem::Folder:
        return QStringLiteral("это папка, а не файл");
    case Problem::Pipe:
        return QStringLiteral("это именованный канал, а не файл");
    case Problem::NotPlainFile:
        return QStringLiteral("это не обычный файл");
    case Problem::TooBig:
        return QStringLiteral("файл слишком велик для протокола");
    case Problem::Io:
        return QStringLiteral("ошибка ввода-вывода");
    case Problem::Other:
        break;
    }
    const QString text = QString::fromUtf8(error.systemText);
    return text.isEmpty() ? QStringLiteral("ошибка номер %1").arg(error.code) : text;
}

// Sorts the runs of one name together and in the order they were made:
// "<имя>.1.log", "<имя>.2.log" … (the kept, earlier runs), then "<имя>.log".
struct SortKey {
    QString stem;
    qint64 kept; // the kept log's number; the newest run has none and goes last
};

SortKey sortKeyOf(const QString &file)
{
    QString stem = file.chopped(4);
    const qsizetype dot = stem.lastIndexOf(u'.');
    if (dot >= 0 && dot + 1 < stem.size()) {
        bool number = false;
        const qint64 kept = QStringView(stem).sliced(dot + 1).toLongLong(&number);
        if (number && stem[dot + 1].isDigit() && kept > 0)
            return { stem.left(dot), kept };
    }
    return { stem, std::numeric_limits<qint64>::max() };
}

bool before(const QString &a, const QString &b)
{
    const SortKey ka = sortKeyOf(a);
    const SortKey kb = sortKeyOf(b);
    if (const int byStem = ka.stem.compare(kb.stem, Qt::CaseInsensitive))
        return byStem < 0;
    if (const int byStemExactly = ka.stem.compare(kb.stem))
        return byStemExactly < 0;
    if (ka.kept != kb.kept)
        return ka.kept < kb.kept;
    return a < b;
}

QString outcomeText(const Run &run)
{
    QString text;
    switch (run.outcome) {
    case Outcome::Completed:
        text = QStringLiteral("пройден");
        break;
    case Outcome::Aborted:
        text = QStringLiteral("прерван на вопросе %1").arg(run.questions + 1);
        break;
    case Outcome::Cut:
        text = run.questions == 0 ? QStringLiteral("оборван до вопроса 1")
                                  : QStringLiteral("оборван после вопроса %1").arg(run.questions);
        break;
    }
    if (!run.totalsAgree())
        text += QStringLiteral(", итоги не сходятся");
    return text;
}

QString leadersText(const Totals &totals)
{
    QStringList names;
    for (int p : leaders(totals))
        names << peopleNames()[p];
    return names.join(QStringLiteral(", "));
}

QString disagreement(const Row &row)
{
    QStringList differences;
    for (int p = 0; p < bank::PeopleCount; ++p) {
        if ((*row.run.logged)[p] != row.run.totals[p])
            differences << QStringLiteral("%1 %2, а по ответам %3")
                               .arg(peopleNames()[p])
                               .arg((*row.run.logged)[p])
                               .arg(row.run.totals[p]);
    }
    return QStringLiteral("В «%1» итоги не сходятся с ответами: %2; в сводке — суммы ответов.")
        .arg(visible(row.file), differences.join(QStringLiteral("; ")));
}

struct Column {
    QString header;
    bool right; // numbers line up on their right edge
};

// One column per field of a row, the same for the table and the CSV.
std::vector<Column> columns()
{
    std::vector<Column> list { { QStringLiteral("Имя"), false }, { QStringLiteral("Файл"), false },
        { QStringLiteral("Ход теста"), false }, { QStringLiteral("Вопросов"), true } };
    for (const QString &people : peopleNames())
        list.push_back({ people, true });
    list.push_back({ QStringLiteral("Впереди"), false });
    return list;
}

QStringList cellsOf(const Row &row)
{
    QStringList cells { row.run.name, row.file, outcomeText(row.run), QString::number(row.run.questions) };
    for (std::int64_t total : row.run.totals)
        cells << QString::number(total);
    cells << leadersText(row.run.totals);
    return cells;
}

// Lays out rows of cells in columns two blanks apart, each as wide as its
// widest cell: no name is ever cut, however long.
QString layout(const std::vector<Column> &cols, const std::vector<QStringList> &rows)
{
    std::vector<int> widths(cols.size());
    for (std::size_t c = 0; c < cols.size(); ++c)
        widths[c] = displayWidth(cols[c].header);
    std::vector<std::vector<QString>> shown;
    shown.reserve(rows.size());
    for (const QStringList &cells : rows) {
        std::vector<QString> line;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            line.push_back(visible(cells[qsizetype(c)]));
            widths[c] = std::max(widths[c], displayWidth(line.back()));
        }
        shown.push_back(std::move(line));
    }
    QString text;
    auto addLine = [&](auto cellAt) {
        QString line;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const QString cell = cellAt(c);
            const QString fill(widths[c] - displayWidth(cell), u' ');
            if (c > 0)
                line += QStringLiteral("  ");
            line += cols[c].right ? fill + cell : cell + fill;
        }
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    };
    addLine([&](std::size_t c) { return cols[c].header; });
    for (const auto &line : shown)
        addLine([&](std::size_t c) { return line[c]; });
    return text;
}

// A cell of the CSV. Quoted where the separator, a quote or a line end
// would otherwise split it, or blanks at its ends be lost. A text that a
// spreadsheet would take for a formula (= + - @ at its start) gets an
// apostrophe in front, the spreadsheets' own sign for "this is text".
QString csvCell(const QString &text, bool number)
{
    if (number)
        return text;
    QString cell = text;
    if (!cell.isEmpty() && (cell[0] == u'=' || cell[0] == u'+' || cell[0] == u'-' || cell[0] == u'@'))
        cell.prepend(u'\'');
    if (cell.contains(u';') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')
        || cell.startsWith(u' ') || cell.endsWith(u' ')) {
        cell.replace(u'"', QStringLiteral("\"\""));
        cell = u'"' + cell + u'"';
    }
    return cell;
}

bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F)
        || (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

template <typename F> void forEachCharacter(QStringView text, F &&f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            f(QChar::surrogateToUcs4(u, text[i + 1].unicode()), text.sliced(i, 2));
            ++i;
        } else {
            f(char32_t(u), text.sliced(i, 1));
        }
    }
}

} // namespace

bool isRequested(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--"))
            return false;
        if (argument == summaryOption || argument == forceOption || argument == csvOption
            || argument.startsWith(csvOption + u'='))
            return true;
    }
    return false;
}

QString helpText()
{
    return QStringLiteral("Сводка протоколов:\n"
                          "      --summary [ПАПКА]  показать все протоколы папки (по умолчанию текущей):\n"
                          "                         имя, файл, ход теста, семь итогов, ведущий народ,\n"
                          "                         а затем сколько прогонов вёл каждый народ\n"
                          "      --csv ФАЙЛ         вместе с --summary: записать те же строки в ФАЙЛ\n"
                          "                         (CSV: UTF-8 с BOM, разделитель «;»)\n"
                          "      --force            вместе с --csv: записать ФАЙЛ, даже если он уже есть\n"
                          "Сводка только читает папку. Коды выхода: 0 — готово, 1 — папку не прочитать\n"
                          "или CSV не записать, 2 — неверные аргументы.\n");
}

std::vector<int> leaders(const Totals &totals)
{
    const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
    std::vector<int> ahead;
    if (*low == *high)
        return ahead;
    for (int p = 0; p < bank::PeopleCount; ++p) {
        if (totals[p] == *high)
            ahead.push_back(p);
    }
    return ahead;
}

bool readFolder(const QString &folder, Report &report, QString *why)
{
    report = Report();
    report.folder = QDir::toNativeSeparators(QDir(folder).absolutePath());
    struct Problem {
        QString file;
        QString text;
    };
    std::vector<Problem> problems;
    logfolder::Error error;
    const bool read = logfolder::readLogs(
        folder.toUtf8().toStdString(), MaxLogSize,
        [&](logfolder::Entry &&entry) {
            const QString file = QString::fromUtf8(entry.name);
            if (entry.error.problem != logfolder::Problem::None) {
                problems.push_back({ file, reasonFor(entry.error) });
                return;
            }
            Reading reading = readLog(QByteArrayView(entry.bytes.data(), qsizetype(entry.bytes.size())));
            if (reading.run)
                report.rows.push_back({ file, std::move(*reading.run) });
            else
                problems.push_back({ file, reading.problem });
        },
        error);
    if (!read) {
        if (why)
            *why = error.problem == logfolder::Problem::NotFound ? QStringLiteral("такой папки нет")
                                                                 : reasonFor(error);
        report.rows.clear();
        return false;
    }
    std::sort(report.rows.begin(), report.rows.end(),
        [](const Row &a, const Row &b) { return before(a.file, b.file); });
    std::sort(problems.begin(), problems.end(),
        [](const Problem &a, const Problem &b) { return before(a.file, b.file); });
    for (const Problem &problem : problems)
        report.problems << QStringLiteral("Пропущен «%1»: %2.").arg(visible(problem.file), problem.text);
    for (const Row &row : report.rows) {
        if (!row.run.totalsAgree())
            report.problems << disagreement(row);
    }
    return true;
}

QString table(const Report &report)
{
    QString text
        = QStringLiteral("Протоколы в папке «%1»: %2.\n").arg(visible(report.folder)).arg(report.rows.size());
    if (report.rows.empty())
        return text;
    std::vector<QStringList> rows;
    rows.reserve(report.rows.size());
    std::array<int, bank::PeopleCount> led {};
    int shared = 0;
    int none = 0;
    for (const Row &row : report.rows) {
        rows.push_back(cellsOf(row));
        const std::vector<int> ahead = leaders(row.run.totals);
        for (int p : ahead)
            ++led[p];
        if (ahead.size() > 1)
            ++shared;
        if (ahead.empty())
            ++none;
    }
    text += u'\n' + layout(columns(), rows) + u'\n';

    std::vector<QStringList> counts;
    for (int p = 0; p < bank::PeopleCount; ++p)
        counts.push_back({ peopleNames()[p], QString::number(led[p]) });
    text += layout(
        { { QStringLiteral("Народ"), false }, { QStringLiteral("Впереди в прогонах"), true } }, counts);
    if (shared > 0)
        text += QStringLiteral("Прогонов, где впереди несколько народов поровну (засчитаны каждому): %1.\n")
                    .arg(shared);
    if (none > 0)
        text += QStringLiteral("Прогонов, где все семь итогов равны (впереди никого): %1.\n").arg(none);
    return text;
}

QByteArray csv(const Report &report)
{
    const std::vector<Column> cols = columns();
    QStringList lines;
    QStringList header;
    for (const Column &column : cols)
        header << csvCell(column.header, false);
    lines << header.join(u';');
    for (const Row &row : report.rows) {
        const QStringList cells = cellsOf(row);
        QStringList line;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            // Names and file names go into the CSV as they stand, but one
            // row is one line of the file whatever they hold.
            const QString &cell = cells[qsizetype(c)];
            line << csvCell(c < 2 ? visible(cell) : cell, cols[c].right);
        }
        lines << line.join(u';');
    }
    // UTF-8 with its byte order mark: Excel reads a CSV as UTF-8 only with
    // it, LibreOffice takes it as the encoding too.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

QString visible(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    forEachCharacter(text, [&](char32_t c, QStringView units) {
        if (c < 0x20)
            shown += QChar(char16_t(0x2400 + c));
        else if (c == 0x7F)
            shown += QChar(char16_t(0x2421));
        else if (c == 0x2028 || c == 0x2029)
            shown += QChar(char16_t(0x2424));
        else if ((c >= 0x80 && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF)
            || (c != 0x00AD && QChar::category(c) == QChar::Other_Format))
            shown += QChar(char16_t(0xFFFD));
        else
            shown += units;
    });
    return shown;
}

int displayWidth(QStringView text)
{
    int width = 0;
    forEachCharacter(text, [&](char32_t c, QStringView) {
        switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_Enclosing:
            return;
        default:
            width += isWide(c) ? 2 : 1;
        }
    });
    return width;
}

int run(const QStringList &arguments, const Output &output)
{
    QString error;
    const std::optional<Arguments> parsed = parse(arguments, error);
    if (!parsed) {
        output.err(QStringLiteral("kvarelin: %1.\nСправка: kvarelin --help\n").arg(error));
        return WrongArguments;
    }

    // Refused before the folder is read, so nothing is done in vain; the
    // file is made with a check of its own below all the same.
    if (parsed->csvFile && !parsed->force) {
        const QFileInfo target(*parsed->csvFile);
        if (target.exists() || target.isSymLink()) {
            output.err(
                QStringLiteral("Файл «%1» уже есть. Чтобы записать сводку поверх него, добавьте --force.\n")
                    .arg(visible(QDir::toNativeSeparators(*parsed->csvFile))));
            return CannotRead;
        }
    }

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
        const QByteArray bytes = csv(report);
        const QString &name = *parsed->csvFile;
        QString failure;
        if (parsed->force) {
            // Written beside and put in place at the end: a failure leaves
            // the earlier file as it was.
            QSaveFile file(name);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                failure = file.errorString();
        } else {
            // NewOnly makes the file only where none stands, even one made
            // since the check above.
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                failure = QFileInfo::exists(name) || QFileInfo(name).isSymLink()
                    ? QStringLiteral("файл уже есть")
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
        if (!failure.isEmpty()) {
            output.err(QStringLiteral("Не удалось записать сводку в «%1»: %2.\n")
                           .arg(visible(QDir::toNativeSeparators(name)), failure));
            return CannotRead;
        }
    }
    return Done;
}

} // namespace summary
