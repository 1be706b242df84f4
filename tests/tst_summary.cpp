// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The summary of a folder's logs: every log here is written by the
// program's own writer (TestLog) into a temporary folder, or cut as a kill
// or a power cut leaves it; the table and the CSV must say what the logs
// say, and the folder must come out of it exactly as it went in.

#include "log/logformat.h"
#include "log/logname.h"
#include "log/logreader.h"
#include "log/testlog.h"
#include "platform/cp1251.h"
#include "summary/columns.h"
#include "summary/report.h"
#include "summary/summary.h"
#include "summary/table.h"
#include "summary/terminaltext.h"
#include "summary/workbook.h"
#include "support/runlogs.h"
#include "testing/questionbank.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <tuple>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using logreader::Outcome;
using logreader::Totals;
using namespace runlogs;

namespace {

const QString writeAndWaitFlag = QStringLiteral("--write-and-wait");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every entry under root with its kind, size, time and bytes: the folder
// before and after a summary must be the same.
std::map<QString, QString> snapshot(const QString &root)
{
    std::map<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString state = QStringLiteral("%1 %2 %3")
                            .arg(info.isSymLink()  ? QStringLiteral("link")
                                    : info.isDir() ? QStringLiteral("dir")
                                                   : QStringLiteral("file"))
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch());
        if (info.isFile() && !info.isSymLink())
            state += QString::fromLatin1(readFile(path).toHex());
        entries[QDir(root).relativeFilePath(path)] = state;
    }
    return entries;
}

// The same, with what the system knows each entry by: its kind, inode and
// mode as lstat() gives them, a link's target, a device's number. Only
// plain files are read, so a named pipe is never opened.
std::map<QString, QString> identities(const QString &root)
{
#ifdef Q_OS_WIN
    return snapshot(root);
#else
    std::map<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray native = QFile::encodeName(path);
        struct stat st { };
        if (::lstat(native.constData(), &st) != 0) {
            entries[path] = QStringLiteral("gone");
            continue;
        }
        QString state = QStringLiteral("mode %1 inode %2 size %3 time %4.%5 device %6")
                            .arg(st.st_mode, 0, 8)
                            .arg(st.st_ino)
                            .arg(st.st_size)
                            .arg(st.st_mtim.tv_sec)
                            .arg(st.st_mtim.tv_nsec)
                            .arg(qulonglong(st.st_rdev));
        if (S_ISREG(st.st_mode))
            state += u' ' + QString::fromLatin1(readFile(path).toHex());
        if (S_ISLNK(st.st_mode))
            state += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
        entries[QDir(root).relativeFilePath(path)] = state;
    }
    return entries;
#endif
}

// A CSV read back by RFC 4180's rules, written here apart from the
// program's writer: fields split at ';', quoted fields with "" for a quote,
// records ending in CR LF.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u';') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record << field;
            field.clear();
            records << record;
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

// The program's path made absolute while the current folder is still the
// one the tests were started in: on Windows a path without a drive belongs
// to the current folder's drive, and the tests move into a temporary one.
QString &programPath()
{
    static QString path;
    return path;
}

struct Child {
    QProcess process;
    QString out;
    QString err;
    int exitCode = -1;
};

// How a child is started beyond the usual: its locale, a program file of
// its own, and (POSIX systems) what it may do.
struct Conditions {
    QString locale; // LC_ALL, with LOCPATH where the locale was made for the test
    QString locales;
    QString program; // instead of programPath()
    bool nobody = false; // as the user nobody, when the test runs as root
    long long fileSizeLimit = -1; // RLIMIT_FSIZE, bytes
    bool closedOutput = false; // standard output a pipe whose reading end is closed
};

// The program itself, as a user starts it: no display, a platform that
// cannot start, so any attempt at a window would end it at once.
void runProgram(Child &child, const QStringList &arguments, const QString &workDir,
    const Conditions &conditions = Conditions())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!conditions.locale.isEmpty()) {
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QStringLiteral("LC_ALL"), conditions.locale);
        environment.insert(QStringLiteral("LANG"), conditions.locale);
        if (!conditions.locales.isEmpty())
            environment.insert(QStringLiteral("LOCPATH"), conditions.locales);
    }
    child.process.setProcessEnvironment(environment);
    child.process.setWorkingDirectory(workDir);
#ifndef Q_OS_WIN
    const bool nobody = conditions.nobody && ::geteuid() == 0;
    const long long limit = conditions.fileSizeLimit;
    const bool closedOutput = conditions.closedOutput;
    child.process.setChildProcessModifier([nobody, limit, closedOutput] {
        int ends[2];
        if (closedOutput && ::pipe(ends) == 0) {
            ::close(ends[0]);
            ::dup2(ends[1], STDOUT_FILENO);
            ::close(ends[1]);
        }
        if (limit >= 0) {
            // A write past the limit fails with EFBIG instead of ending
            // the program, as on a disk that is full.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size { rlim_t(limit), rlim_t(limit) };
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        if (nobody && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(125);
    });
#endif
    child.process.start(conditions.program.isEmpty() ? programPath() : conditions.program, arguments);
    QVERIFY2(child.process.waitForFinished(30000), "the program did not end");
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    child.exitCode = child.process.exitCode();
    // The program writes in the locale's encoding.
    const bool cp1251 = conditions.locale == QStringLiteral("ru_RU.CP1251");
    const QByteArray out = child.process.readAllStandardOutput();
    const QByteArray err = child.process.readAllStandardError();
    child.out = cp1251 ? cp1251::decode(out) : QString::fromUtf8(out);
    child.err = cp1251 ? cp1251::decode(err) : QString::fromUtf8(err);
}

// What one row of the table and of the CSV must hold.
struct Expected {
    QString name;
    QString file;
    QString outcome;
    int questions;
    Totals totals;
    QString ahead;
    QString time = {}; // the log's last write, local time to the second
};

QString aheadOf(const Totals &totals)
{
    QStringList names;
    for (int p : summary::leaders(totals))
        names << logformat::peopleNames()[p];
    return names.join(QStringLiteral(", "));
}

QStringList fieldsOf(const Expected &e)
{
    QStringList fields { e.name, e.file, e.time, e.outcome, QString::number(e.questions) };
    for (std::int64_t total : e.totals)
        fields << QString::number(total);
    fields << e.ahead;
    return fields;
}

// The column (in terminal cells) at which each field of a table line ends.
QList<int> fieldEnds(const QString &line, int fields)
{
    QList<int> ends;
    static const QRegularExpression gap(QStringLiteral("\\S(?=  |$)"));
    auto it = gap.globalMatch(line);
    while (it.hasNext() && ends.size() < fields) {
        const auto match = it.next();
        ends << summary::displayWidth(QStringView(line).left(match.capturedEnd()));
    }
    return ends;
}

bool hasLatinLetter(QStringView text)
{
    for (const QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return true;
    }
    return false;
}

// A folder with the locale ru_RU.CP1251 made by localedef (for LOCPATH),
// made once; empty where this system cannot make it.
QString cp1251Locales()
{
#ifdef Q_OS_WIN
    return {};
#else
    static QTemporaryDir locales;
    static const bool made = [] {
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
            { QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"), QStringLiteral("CP1251"),
                locales.filePath(QStringLiteral("ru_RU.CP1251")) });
        const bool done = localedef.waitForFinished(30000) && localedef.exitStatus() == QProcess::NormalExit
            && QFileInfo(locales.filePath(QStringLiteral("ru_RU.CP1251"))).isDir();
        // Readable by the user nobody too.
        QFile::setPermissions(locales.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                | QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        return done;
    }();
    return made ? locales.path() : QString();
#endif
}

// One cell of a sheet as LibreOffice reads it: its type ("string",
// "float", "date", …) and its value (the text, the number, the date).
struct SheetCell {
    QString type;
    QString value;
};
using Sheet = QList<QList<SheetCell>>;

// The sheets of a flat OpenDocument spreadsheet (.fods), by name.
std::map<QString, Sheet> readFlatSpreadsheet(const QByteArray &xml)
{
    std::map<QString, Sheet> sheets;
    QXmlStreamReader reader(xml);
    Sheet *sheet = nullptr;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QStringView name = reader.qualifiedName();
        if (name == u"table:table") {
            sheet = &sheets[reader.attributes().value(QStringLiteral("table:name")).toString()];
        } else if (name == u"table:table-row" && sheet) {
            sheet->append(QList<SheetCell>());
        } else if (name == u"table:table-cell" && sheet && !sheet->isEmpty()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            SheetCell cell { attributes.value(QStringLiteral("office:value-type")).toString(), {} };
            if (cell.type == u"float" || cell.type == u"percentage")
                cell.value = attributes.value(QStringLiteral("office:value")).toString();
            else if (cell.type == u"date")
                cell.value = attributes.value(QStringLiteral("office:date-value")).toString();
            QStringList paragraphs;
            while (!(reader.isEndElement() && reader.qualifiedName() == u"table:table-cell")
                && !reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement() && reader.qualifiedName() == u"text:p")
                    paragraphs << reader.readElementText(QXmlStreamReader::IncludeChildElements);
            }
            const QString text = paragraphs.join(u'\n');
            if (cell.type == u"string")
                cell.value = text;
            const int repeated = attributes.value(QStringLiteral("table:number-columns-repeated")).toInt();
            for (int i = 0; i < std::max(1, std::min(repeated, 64)); ++i)
                sheet->last().append(cell);
        }
    }
    return sheets;
}

} // namespace

class TestSummary : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsWhatTheWriterWrote_data();
    void readsWhatTheWriterWrote();
    void killedRunStopsAtItsLastWholeQuestion();
    void cutInTheMiddleOfALine_data();
    void cutInTheMiddleOfALine();
    void notALogOfOurs_data();
    void notALogOfOurs();
    void totalsThatDisagreeAreReported();
    void leaders_data();
    void leaders();
    void displayWidth_data();
    void displayWidth();

    void wholeFolder();
    void oversizedFileIsNotRead();
    void csvIsNeverWrittenOver();
    void outputNeverDestroysAFile_data();
    void outputNeverDestroysAFile();
    void aSecondNameOfALogKeepsItsBytes();
    void aCsvCutShortLeavesTheEarlierOne();
    void unwritableStandardOutput_data();
    void unwritableStandardOutput();
    void arguments_data();
    void arguments();
    void workbookReadBackByLibreOffice();
    void tableFitsTheTerminal_data();
    void tableFitsTheTerminal();
    void folderNamesAsTheSystemGivesThem_data();
    void folderNamesAsTheSystemGivesThem();
    void everyReasonIsRussian_data();
    void everyReasonIsRussian();

private:
    QString dir() const { return m_dir->path(); }
    QString pathOf(const QString &name) const { return QDir(dir()).filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSummary::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The writer makes its log in the current folder.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestSummary::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void TestSummary::readsWhatTheWriterWrote_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("results");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("completed") << QStringLiteral("Лютиэн") << 50 << true << Outcome::Completed;
    QTest::newRow("aborted at question 8") << QStringLiteral("Берен") << 7 << true << Outcome::Aborted;
    QTest::newRow("aborted at question 50") << QStringLiteral("Финрод") << 49 << true << Outcome::Aborted;
    QTest::newRow("aborted at question 1") << QStringLiteral("Гость") << 0 << true << Outcome::Aborted;
    QTest::newRow("ended after question 7") << QStringLiteral("Тургон") << 7 << false << Outcome::Cut;
    QTest::newRow("ended before question 1") << QStringLiteral("Маэдрос") << 0 << false << Outcome::Cut;
    QTest::newRow("ended at the results") << QStringLiteral("Кирдан") << 50 << false << Outcome::Cut;
    QTest::newRow("empty name") << QString() << 3 << true << Outcome::Aborted;
    // ';' and '"' split a CSV's fields, '…' is byte 0x85 in code page 1251,
    // the line break NEL in Latin-1; '¶' draws a line end.
    QTest::newRow("hostile name") << QStringLiteral("Ан;на \"Эль…ф¶\" -=@") << 50 << true
                                  << Outcome::Completed;
    QTest::newRow("59 characters")
        << QStringLiteral("Эарендил Полуэльф, сын Туора и Идрили, муж Эльвинг Белой.").leftJustified(59, u'!')
        << 12 << true << Outcome::Aborted;
}

void TestSummary::readsWhatTheWriterWrote()
{
    QFETCH(QString, name);
    QFETCH(int, questions);
    QFETCH(bool, results);
    QFETCH(Outcome, outcome);

    const QString file = writeRun(name, questions, results ? Ending::Results : Ending::None);
    const logreader::Reading reading = logreader::readLog(readFile(pathOf(file)));
    QVERIFY2(reading.run, qPrintable(reading.problem));
    QCOMPARE(reading.run->name, name);
    QCOMPARE(reading.run->outcome, outcome);
    QCOMPARE(reading.run->questions, questions);
    QCOMPARE(reading.run->totals, expectedTotals(questions));
    QCOMPARE(reading.run->logged.has_value(), results);
    QVERIFY(reading.run->totalsAgree());
}

// A real second process writes seven questions and is killed while it
// waits at the eighth, as a tester's program is when the power button or
// the task manager ends it.
void TestSummary::killedRunStopsAtItsLastWholeQuestion()
{
    QProcess writer;
    writer.setWorkingDirectory(dir());
    writer.start(QCoreApplication::applicationFilePath(),
        { writeAndWaitFlag, QStringLiteral("Тургон"), QStringLiteral("7") });
    QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
    QByteArray said;
    while (!said.contains("written") && writer.waitForReadyRead(30000))
        said += writer.readAllStandardOutput();
    QVERIFY2(said.contains("written"), said.constData());

    // Read while the other copy still holds its log open and locked: the
    // summary is not refused and gets what it has written so far.
    summary::Report live;
    QVERIFY(summary::readFolder(dir(), live));
    QCOMPARE(live.rows.size(), std::size_t(1));
    QCOMPARE(live.rows[0].run.outcome, Outcome::Cut);
    QCOMPARE(live.rows[0].run.questions, 7);
    QVERIFY(live.problems.isEmpty());

    writer.kill();
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

    const logreader::Reading reading = logreader::readLog(readFile(pathOf(QStringLiteral("Тургон.log"))));
    QVERIFY2(reading.run, qPrintable(reading.problem));
    QCOMPARE(reading.run->outcome, Outcome::Cut);
    QCOMPARE(reading.run->questions, 7);
    QCOMPARE(reading.run->totals, expectedTotals(7));
    QVERIFY(!reading.run->logged);
}

void TestSummary::cutInTheMiddleOfALine_data()
{
    QTest::addColumn<QByteArray>("cutBefore"); // cut a few bytes into the first line that starts so
    QTest::addColumn<int>("into");
    QTest::addColumn<int>("questions");

    const QByteArray question8 = cp1251::encode(u"Вопрос 8.");
    const QByteArray results = cp1251::encode(u"Результаты тестирования:");
    const QByteArray noldor = cp1251::encode(u"Нолдор: ");
    QTest::newRow("in question 8's header") << question8 << 3 << 7;
    QTest::newRow("between CR and LF of question 8's header") << question8 << int(question8.size() + 1) << 7;
    QTest::newRow("in question 8's answer line") << QByteArray("\r\n") + question8 + "\r\n" << 15 << 7;
    QTest::newRow("in the results line") << results << 5 << 10;
    QTest::newRow("in a total line") << noldor << int(noldor.size() + 1) << 10;
}

// A write cut in the middle of a line (a power cut, a full disk) leaves a
// last line without its line end: a cut answer line means its question is
// not whole, a cut header or results line leaves the questions before it.
void TestSummary::cutInTheMiddleOfALine()
{
    QFETCH(QByteArray, cutBefore);
    QFETCH(int, into);
    QFETCH(int, questions);

    const QByteArray whole = readFile(pathOf(writeRun(QStringLiteral("Эльвинг"), 10, Ending::Results)));
    qsizetype at = whole.indexOf(cutBefore);
    QVERIFY(at > 0);
    if (cutBefore.startsWith("\r\n"))
        at += cutBefore.size();
    const QByteArray cut = whole.left(at + into);
    QVERIFY(!cut.endsWith("\r\n"));

    const logreader::Reading reading = logreader::readLog(cut);
    QVERIFY2(reading.run, qPrintable(reading.problem));
    QCOMPARE(reading.run->name, QStringLiteral("Эльвинг"));
    QCOMPARE(reading.run->outcome, Outcome::Cut);
    QCOMPARE(reading.run->questions, questions);
    QCOMPARE(reading.run->totals, expectedTotals(questions));
    QVERIFY(!reading.run->logged);
}

void TestSummary::notALogOfOurs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");

    const QByteArray log = [] {
        TestLog writer;
        writer.create(QStringLiteral("x.log"));
        writer.writeHeader(u"Гость");
        writer.writeQuestion(1);
        writer.writeAnswer({ 40, 30, 20, 10, 5, -5, -1 });
        writer.writeQuestion(2);
        writer.writeResults({ 40, 30, 20, 10, 5, -5, -1 });
        writer.close();
        return readFile(QStringLiteral("x.log"));
    }();
    QVERIFY(logreader::readLog(log).run);
    const QByteArray answer = "  40   30   20   10    5   -5   -1";

    QTest::newRow("empty") << QByteArray() << QStringLiteral("файл пуст");
    QTest::newRow("foreign bytes")
        << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452ff00fe")
        << QStringLiteral("не протокол Кварелина: он начинается не со строки «Тестируемый(ая): …»");
    QTest::newRow("in UTF-8")
        << QStringLiteral("Тестируемый(ая): Гость\r\n").toUtf8()
        << QStringLiteral("не протокол Кварелина: он начинается не со строки «Тестируемый(ая): …»");
    QTest::newRow("with a byte order mark") << QByteArray("\xEF\xBB\xBF")
            + log << QStringLiteral("не протокол Кварелина: он начинается не со строки «Тестируемый(ая): …»");
    QTest::newRow("LF line ends") << QByteArray(log).replace("\r\n", "\n")
                                  << QStringLiteral("не протокол Кварелина: строка 1 кончается не на CR LF");
    QTest::newRow("second line") << QByteArray(log).replace(cp1251::encode(u"Баллы"), cp1251::encode(u"Очки"))
                                 << QStringLiteral(
                                        "не протокол Кварелина: вторая строка не «Баллы по вопросам:»");
    QTest::newRow("questions out of order")
        << QByteArray(log).replace(cp1251::encode(u"Вопрос 2."), cp1251::encode(u"Вопрос 3."))
        << QStringLiteral("не протокол Кварелина: строка 5 не такая, какие пишет программа");
    QTest::newRow("answer before any question") << QByteArray(log).replace(cp1251::encode(u"Вопрос 1.\r\n"),
        QByteArray()) << QStringLiteral("не протокол Кварелина: строка 3 не такая, какие пишет программа");
    QTest::newRow("answer field too narrow")
        << QByteArray(log).replace(answer, "  40  30   20   10    5   -5   -1")
        << QStringLiteral("не протокол Кварелина: строка 4 не такая, какие пишет программа");
    QTest::newRow("six values") << QByteArray(log).replace(answer, "  40   30   20   10    5   -5")
                                << QStringLiteral(
                                       "не протокол Кварелина: строка 4 не такая, какие пишет программа");
    QTest::newRow("a leading zero") << QByteArray(log).replace(
        " -5 ", "-05 ") << QStringLiteral("не протокол Кварелина: строка 4 не такая, какие пишет программа");
    QTest::newRow("a total in words")
        << QByteArray(log).replace(cp1251::encode(u"Ваниар: 40"), cp1251::encode(u"Ваниар: сорок"))
        << QStringLiteral("не протокол Кварелина: строка 7 не такая, какие пишет программа");
    QTest::newRow("more after the end")
        << log + "P.S.\r\n"
        << QStringLiteral("не протокол Кварелина: после последней строки протокола есть ещё строки");
    QTest::newRow("a cut line that is no line of ours") << log.left(log.indexOf(cp1251::encode(u"Вопрос 2.")))
            + "xyz" << QStringLiteral("не протокол Кварелина: строка 5 не такая, какие пишет программа");
    QTest::newRow("cut in the first line")
        << log.left(10) << QStringLiteral("протокол оборван в первой строке, имени в нём нет");
}

void TestSummary::notALogOfOurs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    const logreader::Reading reading = logreader::readLog(bytes);
    QVERIFY(!reading.run);
    QCOMPARE(reading.problem, problem);
}

// The results section of a log edited by hand: the table keeps the sums
// of the answer lines and says where the section differs.
void TestSummary::totalsThatDisagreeAreReported()
{
    Totals claimed = expectedTotals(50);
    claimed[bank::Vaniar] += 100;
    claimed[bank::Elleri] -= 1;
    const QString file = writeRun(QStringLiteral("Саурон"), 50, Ending::Results, &claimed);
    writeRun(QStringLiteral("Гэндальф"), 50, Ending::Results);

    summary::Report report;
    QVERIFY(summary::readFolder(dir(), report));
    QCOMPARE(report.rows.size(), std::size_t(2));
    const summary::Row &row = report.rows[1];
    QCOMPARE(row.file, file);
    QVERIFY(!row.run.totalsAgree());
    QCOMPARE(*row.run.logged, claimed);
    QCOMPARE(row.run.totals, expectedTotals(50));
    QVERIFY(report.rows[0].run.totalsAgree());

    const Totals real = expectedTotals(50);
    QCOMPARE(report.problems,
        QStringList {
            QStringLiteral("В «Саурон.log» итоги не сходятся с ответами: Ваниар %1, а по ответам %2; "
                           "Эллери Ахэ %3, а по ответам %4; в сводке — суммы ответов.")
                .arg(claimed[0])
                .arg(real[0])
                .arg(claimed[6])
                .arg(real[6]) });
    const QString table = summary::table(report);
    QVERIFY(table.contains(QStringLiteral("пройден, итоги не сходятся")));
    QVERIFY(!table.contains(QString::number(claimed[0])));
}

void TestSummary::leaders_data()
{
    QTest::addColumn<Totals>("totals");
    QTest::addColumn<std::vector<int>>("ahead");
    QTest::newRow("one ahead") << Totals { 1, 2, 3, 40, 5, 6, -7 } << std::vector<int> { bank::Sindar };
    QTest::newRow("a tie") << Totals { 50, 45, 25, 40, 50, 10, -6 }
                           << std::vector<int> { bank::Vaniar, bank::Nandor };
    QTest::newRow("all negative") << Totals { -5, -3, -9, -3, -4, -8, -100 }
                                  << std::vector<int> { bank::Noldor, bank::Sindar };
    QTest::newRow("the last one") << Totals { 0, 0, 0, 0, 0, 0, 1 } << std::vector<int> { bank::Elleri };
    QTest::newRow("nothing answered") << Totals {} << std::vector<int> {};
    QTest::newRow("all seven equal") << Totals { 7, 7, 7, 7, 7, 7, 7 } << std::vector<int> {};
}

void TestSummary::leaders()
{
    QFETCH(Totals, totals);
    QFETCH(std::vector<int>, ahead);
    QCOMPARE(summary::leaders(totals), ahead);
}

void TestSummary::displayWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("Cyrillic is one column a letter") << QStringLiteral("Эллери Ахэ") << 10;
    QTest::newRow("code page 1251's signs") << QStringLiteral("№…¶«»—€") << 7;
    QTest::newRow("wide East Asian") << QStringLiteral("名前a") << 5;
    QTest::newRow("a combining mark takes none") << QStringLiteral("и\u0306") << 1;
    QTest::newRow("outside the BMP") << QStringLiteral("\U0001F600") << 2;
}

void TestSummary::displayWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QCOMPARE(summary::displayWidth(text), width);
}

// The whole program on a folder of one evening: whole, aborted and killed
// runs, kept logs of one name, a hostile name, and what is no log of ours.
void TestSummary::wholeFolder()
{
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString logs = pathOf(QStringLiteral("вечер"));
    QVERIFY(QDir().mkpath(logs));
    QVERIFY(QDir::setCurrent(outside.path()));
    const QString outsideLog = writeRun(QStringLiteral("Чужак"), 50, Ending::Results);
    QVERIFY(QDir::setCurrent(logs));

    const QString hostile = QStringLiteral("Ан;на \"Эль…ф¶\"");
    const QString longName = QStringLiteral("Эарендил Полуэльф, сын Туора и Идрили, муж Эльвинг Белой!!!");
    QCOMPARE(longName.size(), logname::MaxNameLength);
    writeRun(QStringLiteral("Гость"), 7, Ending::None); // kept as Гость.1.log by the next run
    writeRun(QStringLiteral("Гость"), 50, Ending::Results); // Гость.2.log
    writeRun(QStringLiteral("Гость"), 0, Ending::Results); // Гость.log
    writeRun(hostile, 50, Ending::Results);
    writeRun(longName, 12, Ending::Results);
    writeRun(QStringLiteral("-Леголас-"), 49, Ending::Results);
    writeFile(QDir(logs).filePath(QStringLiteral("чужой.log")), QByteArray::fromHex("00ff10fe0d0a7f80"));
    writeFile(QDir(logs).filePath(QStringLiteral("заметки.txt")), "не протокол\r\n");
    QVERIFY(QDir(logs).mkdir(QStringLiteral("Папка.log")));
    const bool linked = makeSymbolicLink(
        QDir(outside.path()).filePath(outsideLog), QDir(logs).filePath(QStringLiteral("ссылка.log")));
#ifndef Q_OS_WIN
    QVERIFY(linked);
    // A named pipe without a writer would keep a plain open waiting.
    QVERIFY(
        ::mkfifo(QFile::encodeName(QDir(logs).filePath(QStringLiteral("канал.log"))).constData(), 0600) == 0);
    const bool piped = true;
#else
    const bool piped = false;
#endif
    QVERIFY(QDir::setCurrent(dir()));

    QList<Expected> expected {
        { QStringLiteral("-Леголас-"), QStringLiteral("-Леголас-.log"),
            QStringLiteral("прерван на вопросе 50"), 49, expectedTotals(49), aheadOf(expectedTotals(49)) },
        { hostile, logname::fileNameFor(hostile), QStringLiteral("пройден"), 50, expectedTotals(50),
            aheadOf(expectedTotals(50)) },
        { QStringLiteral("Гость"), QStringLiteral("Гость.1.log"), QStringLiteral("оборван после вопроса 7"),
            7, expectedTotals(7), aheadOf(expectedTotals(7)) },
        { QStringLiteral("Гость"), QStringLiteral("Гость.2.log"), QStringLiteral("пройден"), 50,
            expectedTotals(50), aheadOf(expectedTotals(50)) },
        { QStringLiteral("Гость"), QStringLiteral("Гость.log"), QStringLiteral("прерван на вопросе 1"), 0,
            Totals {}, QString() },
        { longName, logname::fileNameFor(longName), QStringLiteral("прерван на вопросе 13"), 12,
            expectedTotals(12), aheadOf(expectedTotals(12)) },
    };
    QCOMPARE(logname::fileNameFor(hostile), QStringLiteral("Ан;на _Эль…ф¶_.log"));
    for (Expected &e : expected)
        e.time = QFileInfo(QDir(logs).filePath(e.file))
                     .lastModified()
                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    const auto before = snapshot(dir());
    Child child;
    runProgram(child,
        { QStringLiteral("--summary"), QStringLiteral("вечер"), QStringLiteral("--csv"),
            QStringLiteral("вечер.csv") },
        dir());
    QVERIFY2(child.exitCode == 0, qPrintable(child.err));

    // Nothing changed but the one new file.
    auto after = snapshot(dir());
    QVERIFY(after.erase(QStringLiteral("вечер.csv")) == 1);
    QVERIFY(after == before);

    // The table: a heading, the header, one line per run in order, then the
    // people; every field where the logs put it, the columns aligned.
    const QStringList lines = child.out.split(u'\n');
    QCOMPARE(lines.value(0),
        QStringLiteral("Протоколы в папке «%1»: 6.")
            .arg(QDir::toNativeSeparators(QFileInfo(logs).absoluteFilePath())));
    const QString header = lines.value(2);
    QVERIFY2(header.startsWith(QStringLiteral("Имя")), qPrintable(header));
    const QList<int> ends = fieldEnds(header, 13);
    QCOMPARE(ends.size(), 13);
    for (qsizetype r = 0; r < expected.size(); ++r) {
        const QString line = lines.value(3 + r);
        QStringList fields = line.split(QRegularExpression(QStringLiteral("  +")));
        QStringList wanted = fieldsOf(expected[r]);
        if (wanted.last().isEmpty())
            wanted.removeLast();
        QCOMPARE(fields, wanted);
        // The numbers end where their headers end.
        const QList<int> rowEnds = fieldEnds(line, 13);
        for (int c = 4; c < 12; ++c)
            QCOMPARE(rowEnds.value(c), ends[c]);
    }
    QCOMPARE(lines.value(3 + int(expected.size())), QString());
    QCOMPARE(lines.value(4 + int(expected.size())).simplified(),
        QStringLiteral("Народ Впереди в пройденных Доля"));
    // The people ahead over the whole runs only, with their share of them.
    std::array<int, bank::PeopleCount> led {};
    int whole = 0;
    for (const Expected &e : expected) {
        if (e.outcome != QStringLiteral("пройден"))
            continue;
        ++whole;
        for (int p : summary::leaders(e.totals))
            ++led[p];
    }
    QCOMPARE(whole, 2);
    for (int p = 0; p < bank::PeopleCount; ++p)
        QCOMPARE(lines.value(5 + int(expected.size()) + p).simplified(),
            QStringLiteral("%1 %2 %3 %")
                .arg(logformat::peopleNames()[p])
                .arg(led[p])
                .arg(led[p] * 100 / whole));
    QCOMPARE(lines.value(12 + int(expected.size())), QStringLiteral("Пройдено до конца: 2 из 6."));
    QCOMPARE(lines.value(13 + int(expected.size())),
        QStringLiteral("Не пройдено до конца (в счёт народов не идут): 4; прервано: 3, оборвано: 1."));

    // Every file not read, with the reason; the .txt is no log and not named.
    QStringList problems {
        QStringLiteral("Пропущен «Папка.log»: это папка, а не файл."),
        QStringLiteral(
            "Пропущен «чужой.log»: не протокол Кварелина: он начинается не со строки «Тестируемый(ая): …»."),
    };
    if (linked)
        problems.insert(
            1, QStringLiteral("Пропущен «ссылка.log»: это ссылка, а ссылки сводка не открывает."));
    if (piped)
        problems.prepend(QStringLiteral("Пропущен «канал.log»: это именованный канал, а не файл."));
    QCOMPARE(child.err, problems.join(u'\n') + u'\n');

    // The CSV: UTF-8 with its mark, one header row, the same rows, the
    // totals as bare numbers, every line ending in CR LF.
    const QByteArray csvBytes = readFile(pathOf(QStringLiteral("вечер.csv")));
    QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csvBytes.endsWith("\r\n"));
    QCOMPARE(csvBytes.count("\r\n"), 1 + expected.size());
    QCOMPARE(csvBytes.count('\n'), 1 + expected.size());
    const QList<QStringList> records = parseCsv(QString::fromUtf8(csvBytes.mid(3)));
    QCOMPARE(records.size(), 1 + expected.size());
    QStringList headerFields { QStringLiteral("Имя"), QStringLiteral("Файл"), QStringLiteral("Время"),
        QStringLiteral("Ход теста"), QStringLiteral("Вопросов") };
    for (const QString &people : logformat::peopleNames())
        headerFields << people;
    headerFields << QStringLiteral("Впереди");
    QCOMPARE(records[0], headerFields);
    for (qsizetype r = 0; r < expected.size(); ++r) {
        QStringList wanted = fieldsOf(expected[r]);
        // A name a spreadsheet would take for a formula carries the
        // apostrophe that says "text".
        for (int c = 0; c < 2; ++c) {
            if (wanted[c].startsWith(u'-'))
                wanted[c].prepend(u'\'');
        }
        QCOMPARE(records[r + 1], wanted);
    }
    // The totals stand unquoted, as numbers.
    QVERIFY(csvBytes.contains(";50;" + QByteArray::number(expectedTotals(50)[0]) + ';'));
}

// No log of ours comes near the limit; a bigger file under a log's name
// is named and skipped, never read into memory whole.
void TestSummary::oversizedFileIsNotRead()
{
    const QString file = writeRun(QStringLiteral("Гость"), 50, Ending::Results);
    QByteArray big = readFile(pathOf(file));
    QVERIFY(big.size() < qsizetype(logreader::MaxLogSize) / 100);
    big += QByteArray(qsizetype(logreader::MaxLogSize) + 1 - big.size(), ' ');
    writeFile(pathOf(QStringLiteral("большой.log")), big);

    summary::Report report;
    QVERIFY(summary::readFolder(dir(), report));
    QCOMPARE(report.rows.size(), std::size_t(1));
    QCOMPARE(report.rows[0].file, file);
    QCOMPARE(report.problems,
        QStringList { QStringLiteral("Пропущен «большой.log»: файл слишком велик для протокола.") });
}

void TestSummary::csvIsNeverWrittenOver()
{
    const QString logs = pathOf(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(logs));
    QVERIFY(QDir::setCurrent(logs));
    writeRun(QStringLiteral("Гость"), 50, Ending::Results);
    QVERIFY(QDir::setCurrent(dir()));
    writeFile(pathOf(QStringLiteral("итоги.csv")), "earlier\r\n");

    Child refused;
    runProgram(refused,
        { QStringLiteral("--summary"), QStringLiteral("logs"), QStringLiteral("--csv"),
            QStringLiteral("итоги.csv") },
        dir());
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QString());
    QCOMPARE(refused.err,
        QStringLiteral("Файл «итоги.csv» уже есть. Чтобы записать сводку поверх него, добавьте --force.\n"));
    QCOMPARE(readFile(pathOf(QStringLiteral("итоги.csv"))), QByteArray("earlier\r\n"));

    Child forced;
    runProgram(forced,
        { QStringLiteral("--summary"), QStringLiteral("logs"), QStringLiteral("--csv=итоги.csv"),
            QStringLiteral("--force") },
        dir());
    QVERIFY2(forced.exitCode == 0, qPrintable(forced.err));
    const QByteArray written = readFile(pathOf(QStringLiteral("итоги.csv")));
    QVERIFY(written.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(written.count("\r\n"), 2);
    QVERIFY(QString::fromUtf8(written).contains(QRegularExpression(
        QStringLiteral("\r\nГость;Гость.log;\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d;пройден;50;"))));

    // A CSV inside the folder read is the one file written there; a folder
    // where the CSV should go is reported.
    Child inside;
    runProgram(
        inside, { QStringLiteral("--summary"), QStringLiteral("--csv"), QStringLiteral("свод.csv") }, logs);
    QVERIFY2(inside.exitCode == 0, qPrintable(inside.err));
    QCOMPARE(QDir(logs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList { QStringLiteral("Гость.log"), QStringLiteral("свод.csv") }));
    QVERIFY(QDir().mkdir(pathOf(QStringLiteral("папка.csv"))));
    Child onFolder;
    runProgram(onFolder,
        { QStringLiteral("--summary"), QStringLiteral("logs"), QStringLiteral("--csv"),
            QStringLiteral("папка.csv"), QStringLiteral("--force") },
        dir());
    QCOMPARE(onFolder.exitCode, 1);
    QVERIFY2(onFolder.err.startsWith(QStringLiteral("Не удалось записать сводку в «папка.csv»: ")),
        qPrintable(onFolder.err));
}

void TestSummary::outputNeverDestroysAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("reason");

    const QString link = QStringLiteral("под этим именем уже есть ссылка на другое место");
    const QString log = QStringLiteral(
        "это имя протокола (на «.log») или ссылка на протокол, а протоколы сводка не трогает");
    const struct {
        const char *kind;
        QString reason;
    } kinds[] = {
        { "a link to a log", log },
        { "a link to a plain file", link },
        { "a dangling link", link },
        { "a link to the file standard output goes to", link },
        { "x.LOG through a link", log },
        { "a device node",
            QStringLiteral("под этим именем уже есть устройство или сокет, а не обычный файл") },
        { "a named pipe", QStringLiteral("под этим именем уже есть именованный канал, а не обычный файл") },
        { "a folder", QStringLiteral("под этим именем уже есть папка") },
        { "a folder that is not there", QStringLiteral("папка не найдена") },
    };
    for (const auto &k : kinds) {
        for (const bool force : { false, true })
            QTest::addRow("%s%s", k.kind, force ? ", --force" : "")
                << QString::fromLatin1(k.kind) << force << k.reason;
    }
}

// Whatever stands under the CSV's name that is not a plain file, --force
// or not: refused with the reason, before the folder is read, and nothing
// anywhere changes: not the thing itself, not what a link leads to, no
// file left behind.
void TestSummary::outputNeverDestroysAFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, force);
    QFETCH(QString, reason);

    const QString logs = pathOf(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(logs));
    QVERIFY(QDir::setCurrent(logs));
    const QString log
        = pathOf(QStringLiteral("logs/") + writeRun(QStringLiteral("Гость"), 50, Ending::Results));
    QVERIFY(QDir::setCurrent(dir()));
    writeFile(pathOf(QStringLiteral("plain.txt")), "plain\r\n");
    QVERIFY(QDir().mkpath(pathOf(QStringLiteral("other"))));
    writeFile(pathOf(QStringLiteral("other/x.LOG")), "a log's bytes\r\n");

    QString target = QStringLiteral("итоги.csv");
    const QString at = pathOf(target);
    bool made = false;
    if (kind == QStringLiteral("a link to a log"))
        made = makeSymbolicLink(log, at);
    else if (kind == QStringLiteral("a link to a plain file"))
        made = makeSymbolicLink(pathOf(QStringLiteral("plain.txt")), at);
    else if (kind == QStringLiteral("a dangling link"))
        made = makeSymbolicLink(pathOf(QStringLiteral("nowhere.csv")), at);
    else if (kind == QStringLiteral("a link to the file standard output goes to"))
        made = makeSymbolicLink(QStringLiteral("/proc/self/fd/1"), at);
    else if (kind == QStringLiteral("x.LOG through a link"))
        made = makeSymbolicLink(QStringLiteral("other/x.LOG"), at);
    else if (kind == QStringLiteral("a folder"))
        made = QDir().mkdir(at);
    else if (kind == QStringLiteral("a folder that is not there")) {
        target = QStringLiteral("нет-такой/итоги.csv");
        made = true;
    }
#ifndef Q_OS_WIN
    else if (kind == QStringLiteral("a device node")) {
        // The null device's own numbers: a test that went wrong could at
        // worst write into nothing.
        if (::mknod(QFile::encodeName(at).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs the right to (CAP_MKNOD), which this run has not");
        made = true;
    } else if (kind == QStringLiteral("a named pipe"))
        made = ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0;
#else
    else
        QSKIP("Windows has no device nodes or named pipes in a folder");
#endif
    if (!made)
        QSKIP("the system does not make symbolic links here (Wine says it does, and makes none)");

    const auto before = identities(dir());
    QStringList arguments { QStringLiteral("--summary"), QStringLiteral("logs"), QStringLiteral("--csv"),
        target };
    if (force)
        arguments << QStringLiteral("--force");
    Child child;
    runProgram(child, arguments, dir());
    QCOMPARE(child.exitCode, 1);
    QCOMPARE(child.out, QString());
    QCOMPARE(child.err,
        QStringLiteral("Не удалось записать сводку в «%1»: %2.\n")
            .arg(QDir::toNativeSeparators(target), reason));
    QVERIFY(identities(dir()) == before);
}

// With --force a plain file is replaced, and a plain file that is a second
// name of a log is one too: the new CSV takes the name's place, and the
// log keeps its bytes under its own name.
void TestSummary::aSecondNameOfALogKeepsItsBytes()
{
    const QString logs = pathOf(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(logs));
    QVERIFY(QDir::setCurrent(logs));
    const QString log = QDir(logs).filePath(writeRun(QStringLiteral("Гость"), 50, Ending::Results));
    QVERIFY(QDir::setCurrent(dir()));
    const QByteArray logBytes = readFile(log);
    const QString csvFile = pathOf(QStringLiteral("итоги.csv"));
#ifdef Q_OS_WIN
    if (!CreateHardLinkW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(csvFile).utf16()),
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(log).utf16()), nullptr))
        QSKIP("the file system makes no second names");
#else
    QCOMPARE(::link(QFile::encodeName(log).constData(), QFile::encodeName(csvFile).constData()), 0);
#endif
    QCOMPARE(readFile(csvFile), logBytes);

    Child child;
    runProgram(child,
        { QStringLiteral("--summary"), QStringLiteral("logs"), QStringLiteral("--csv"),
            QStringLiteral("итоги.csv"), QStringLiteral("--force") },
        dir());
    QVERIFY2(child.exitCode == 0, qPrintable(child.err));
    QCOMPARE(readFile(log), logBytes);
    QVERIFY(readFile(csvFile).startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QDir(dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList { QStringLiteral("logs"), QStringLiteral("итоги.csv") }));
}

// A CSV that cannot be written whole (here: past a file size limit, as a
// full disk would stop it) leaves the earlier file as it was and no new
// one behind.
void TestSummary::aCsvCutShortLeavesTheEarlierOne()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no per-process file size limit");
#else
    const QString logs = pathOf(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(logs));
    QVERIFY(QDir::setCurrent(logs));
    for (int i = 0; i < 20; ++i)
        writeRun(QStringLiteral("Гость %1").arg(i), 50, Ending::Results);
    QVERIFY(QDir::setCurrent(dir()));
    writeFile(pathOf(QStringLiteral("итоги.csv")), "earlier\r\n");
    const auto before = identities(dir());

    Child child;
    Conditions limited;
    limited.fileSizeLimit = 1000;
    runProgram(child,
        { QStringLiteral("--summary"), QStringLiteral("logs"), QStringLiteral("--csv"),
            QStringLiteral("итоги.csv"), QStringLiteral("--force") },
        dir(), limited);
    QCOMPARE(child.exitCode, 1);
    QCOMPARE(
        child.err, QStringLiteral("Не удалось записать сводку в «итоги.csv»: файл стал слишком большим.\n"));
    QVERIFY(identities(dir()) == before);
#endif
}

void TestSummary::unwritableStandardOutput_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a full disk") << QStringLiteral("/dev/full") << QStringLiteral("на диске нет места");
    QTest::newRow("a closed pipe") << QStringLiteral("pipe")
                                   << QStringLiteral("программа, которая читала вывод, закрыла канал");
}

// A table that cannot be written ends with 1 and says so; a CSV asked for
// is written all the same.
void TestSummary::unwritableStandardOutput()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
#ifdef Q_OS_WIN
    QSKIP("Windows has no /dev/full, and QProcess hands a child no pipe closed at the far end");
#else
    const QString logs = pathOf(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(logs));
    QVERIFY(QDir::setCurrent(logs));
    writeRun(QStringLiteral("Гость"), 50, Ending::Results);
    QVERIFY(QDir::setCurrent(dir()));

    Child child;
    Conditions conditions;
    if (how == QStringLiteral("pipe"))
        conditions.closedOutput = true;
    else
        child.process.setStandardOutputFile(how);
    runProgram(child,
        { QStringLiteral("--summary"), QStringLiteral("logs"), QStringLiteral("--csv"),
            QStringLiteral("итоги.csv") },
        dir(), conditions);
    QCOMPARE(child.exitCode, 1);
    QCOMPARE(child.err, QStringLiteral("Не удалось вывести сводку: %1.\n").arg(reason));
    QVERIFY(readFile(pathOf(QStringLiteral("итоги.csv"))).startsWith("\xEF\xBB\xBF"));
#endif
}

void TestSummary::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // the first line on standard error

    const QString logs = QStringLiteral("logs");
    QTest::newRow("the current folder") << QStringList { "--summary" } << 0 << QString();
    QTest::newRow("the folder first") << QStringList { logs, "--summary" } << 0 << QString();
    QTest::newRow("after --") << QStringList { "--summary", "--", logs } << 0 << QString();
    QTest::newRow("no such folder") << QStringList { "--summary", "нет-такой" } << 1
                                    << QStringLiteral("Не удалось прочитать папку «%1»: такой папки нет.");
    QTest::newRow("a file for the folder") << QStringList { "--summary",
        "logs/Гость.log" } << 1 << QStringLiteral("Не удалось прочитать папку «%1»: это не папка.");
    QTest::newRow("two folders") << QStringList { "--summary", logs,
        "." } << 2 << QStringLiteral("kvarelin: лишний аргумент «.»: сводка читает одну папку.");
    QTest::newRow("an unknown option") << QStringList { "--summary", "--all" } << 2
                                       << QStringLiteral("kvarelin: неизвестный параметр «--all».");
    QTest::newRow("--csv without a file") << QStringList { "--summary", "--csv" } << 2
                                          << QStringLiteral("kvarelin: после --csv нужно имя файла.");
    QTest::newRow("--csv= empty") << QStringList { "--summary", "--csv=" } << 2
                                  << QStringLiteral("kvarelin: после --csv нужно имя файла.");
    QTest::newRow("--csv twice") << QStringList { "--summary", "--csv", "a.csv", "--csv", "b.csv" } << 2
                                 << QStringLiteral("kvarelin: параметр --csv дан дважды.");
    QTest::newRow("--csv alone") << QStringList {
        "--csv", "a.csv"
    } << 2 << QStringLiteral("kvarelin: --csv, --xlsx и --force действуют только вместе с --summary.");
    QTest::newRow("--force without --csv") << QStringList { "--summary",
        "--force" } << 2 << QStringLiteral("kvarelin: --force нужен только вместе с --csv или --xlsx.");
    QTest::newRow("--summary=folder") << QStringList { "--summary=logs" } << 0 << QString();
    QTest::newRow("--summary= empty")
        << QStringList { "--summary=" } << 2 << QStringLiteral("kvarelin: после --summary= нужно имя папки.");
    QTest::newRow("--summary=folder and a folder") << QStringList { "--summary=logs",
        "." } << 2 << QStringLiteral("kvarelin: лишний аргумент «.»: сводка читает одну папку.");
    QTest::newRow("a mistyped option")
        << QStringList { "--summary", "logs", "--csv", "a.csv", "--forse" } << 2
        << QStringLiteral("kvarelin: неизвестный параметр «--forse».\n"
                          "Может быть, имелось в виду --force?");
    QTest::newRow("a CSV named like a log")
        << QStringList { "--summary", "--csv", "logs/Гость.log", "--force" } << 2
        << QStringLiteral("kvarelin: файл сводки не может кончаться на «.log»: так называются протоколы.");
}

void TestSummary::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);

    const QString logs = pathOf(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(logs));
    QVERIFY(QDir::setCurrent(logs));
    writeRun(QStringLiteral("Гость"), 50, Ending::Results);
    QVERIFY(QDir::setCurrent(dir()));
    const auto before = snapshot(dir());

    Child child;
    runProgram(child, arguments, dir());
    QCOMPARE(child.exitCode, exitCode);
    if (error.contains(QStringLiteral("%1")))
        error = error.arg(QDir::toNativeSeparators(QFileInfo(pathOf(arguments.value(1))).absoluteFilePath()));
    const int lines = int(error.count(u'\n')) + 1;
    QCOMPARE(child.err.section(u'\n', 0, lines - 1), error);
    if (exitCode == 2)
        QCOMPARE(child.err.section(u'\n', lines), QStringLiteral("Справка: kvarelin --help\n"));
    if (exitCode == 0)
        QVERIFY2(child.out.startsWith(QStringLiteral("Протоколы в папке «")), qPrintable(child.out));
    else
        QCOMPARE(child.out, QString());
    QVERIFY(snapshot(dir()) == before);
}

// The workbook as a spreadsheet reads it (LibreOffice, headless): names as
// text exactly as typed, totals as numbers, the time as a date; the people
// counted on a second sheet with a chart; landscape, one page wide, the
// header repeated.
void TestSummary::workbookReadBackByLibreOffice()
{
    if (!summary::canWriteWorkbook())
        QSKIP("this build has no libxlsxwriter");

    const QString logs = pathOf(QStringLiteral("вечер"));
    QVERIFY(QDir().mkpath(logs));
    QVERIFY(QDir::setCurrent(logs));
    // Names a spreadsheet would take for numbers, dates or formulas.
    const QStringList names { QStringLiteral("007"), QStringLiteral("0012"), QStringLiteral("1/2"),
        QStringLiteral("1e5"), QStringLiteral("=1+2"), QStringLiteral("-5") };
    QStringList files;
    for (const QString &name : names)
        files << writeRun(name, name == QStringLiteral("-5") ? 12 : 50, Ending::Results);
    QVERIFY(QDir::setCurrent(dir()));

    Child child;
    runProgram(child,
        { QStringLiteral("--summary"), QStringLiteral("вечер"), QStringLiteral("--xlsx"),
            QStringLiteral("вечер.xlsx") },
        dir());
    QVERIFY2(child.exitCode == 0, qPrintable(child.err));
    const QByteArray bytes = readFile(pathOf(QStringLiteral("вечер.xlsx")));
    // A zip whose directory names the workbook's parts and the chart.
    QVERIFY(bytes.startsWith("PK\x03\x04"));
    for (const char *part : { "[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml",
             "xl/worksheets/sheet2.xml", "xl/charts/chart1.xml" })
        QVERIFY2(bytes.contains(part), part);

    // LibreOffice reads it where it is installed; under Wine there is
    // none, and the test ends with the parts above.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        QSKIP("LibreOffice (libreoffice-calc-nogui) is not installed (under Wine: none)");

    QTemporaryDir profile;
    QProcess convert;
    convert.setWorkingDirectory(dir());
    convert.start(office,
        { QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fods"),
            QStringLiteral("--outdir"), dir(), pathOf(QStringLiteral("вечер.xlsx")) });
    QVERIFY2(convert.waitForFinished(30000), "LibreOffice did not end");
    const QByteArray flat = readFile(pathOf(QStringLiteral("вечер.fods")));
    QVERIFY2(flat.contains("<office:spreadsheet"), convert.readAllStandardError().constData());
    const std::map<QString, Sheet> sheets = readFlatSpreadsheet(flat);
    QVERIFY(sheets.count(QStringLiteral("Прогоны")) == 1);
    QVERIFY(sheets.count(QStringLiteral("Народы")) == 1);

    const Sheet &runs = sheets.at(QStringLiteral("Прогоны"));
    QVERIFY(runs.size() >= 1 + names.size());
    QCOMPARE(runs[0].value(summary::NameColumn).value, QStringLiteral("Имя"));
    QCOMPARE(runs[0].value(summary::TimeColumn).value, QStringLiteral("Время"));
    // The rows in the table's order: by file.
    QStringList sorted = files;
    std::sort(sorted.begin(), sorted.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (qsizetype r = 0; r < names.size(); ++r) {
        const QList<SheetCell> &row = runs[r + 1];
        const QString file = row.value(summary::FileColumn).value;
        const QString name = names[files.indexOf(file)];
        QVERIFY2(files.contains(file), qPrintable(file));
        QCOMPARE(row.value(summary::NameColumn).type, QStringLiteral("string"));
        QCOMPARE(row.value(summary::NameColumn).value, name);
        QCOMPARE(row.value(summary::TimeColumn).type, QStringLiteral("date"));
        QCOMPARE(row.value(summary::TimeColumn).value,
            QFileInfo(QDir(logs).filePath(file))
                .lastModified()
                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        const int questions = name == QStringLiteral("-5") ? 12 : 50;
        QCOMPARE(row.value(summary::QuestionsColumn).type, QStringLiteral("float"));
        QCOMPARE(row.value(summary::QuestionsColumn).value, QString::number(questions));
        for (int p = 0; p < bank::PeopleCount; ++p) {
            QCOMPARE(row.value(summary::FirstPeopleColumn + p).type, QStringLiteral("float"));
            QCOMPARE(row.value(summary::FirstPeopleColumn + p).value,
                QString::number(expectedTotals(questions)[p]));
        }
        QCOMPARE(row.value(summary::LeadersColumn).value, aheadOf(expectedTotals(questions)));
    }

    // The people: the five whole runs, all led by the same people.
    const Sheet &people = sheets.at(QStringLiteral("Народы"));
    const std::vector<int> ahead = summary::leaders(expectedTotals(50));
    for (int p = 0; p < bank::PeopleCount; ++p) {
        const QList<SheetCell> &row = people.value(p + 1);
        QCOMPARE(row.value(0).value, logformat::peopleNames()[p]);
        const bool led = std::find(ahead.begin(), ahead.end(), p) != ahead.end();
        QCOMPARE(row.value(1).type, QStringLiteral("float"));
        QCOMPARE(row.value(1).value, QString::number(led ? 5 : 0));
    }
    QVERIFY(flat.contains("<office:chart"));
    QVERIFY(flat.contains("style:print-orientation=\"landscape\""));
    QVERIFY(flat.contains("style:scale-to-X=\"1\""));
    QVERIFY(flat.contains("<table:table-header-rows>"));
}

void TestSummary::tableFitsTheTerminal_data()
{
    QTest::addColumn<int>("terminal"); // the pseudo-terminal's columns; -1: a pipe
    QTest::addColumn<QString>("columns"); // COLUMNS, or empty for none
    QTest::addColumn<int>("width"); // no line may be longer; 0: no limit

    QTest::newRow("80 columns") << 80 << QString() << 80;
    QTest::newRow("120 columns") << 120 << QString() << 120;
    QTest::newRow("200 columns") << 200 << QString() << 200;
    QTest::newRow("the terminal's own width before COLUMNS") << 80 << QStringLiteral("200") << 80;
    QTest::newRow("a terminal that tells no width, COLUMNS") << 0 << QStringLiteral("100") << 100;
    QTest::newRow("a pipe, whatever COLUMNS says") << -1 << QStringLiteral("80") << 0;
}

// A table on a terminal: no line longer than the terminal is wide, one run
// a line in the order of the runs, a name too long for the room cut with
// «…»; through a pipe every column in full and no name cut.
void TestSummary::tableFitsTheTerminal()
{
    QFETCH(int, terminal);
    QFETCH(QString, columns);
    QFETCH(int, width);
#ifdef Q_OS_WIN
    if (terminal >= 0)
        QSKIP("a pseudo-terminal is a POSIX system's; the console's width comes from "
              "GetConsoleScreenBufferInfo, which a test cannot set through QProcess");
#endif
    const QString logs = pathOf(QStringLiteral("вечер"));
    QVERIFY(QDir().mkpath(logs));
    QVERIFY(QDir::setCurrent(logs));
    const QString longName = QStringLiteral("Эарендил Полуэльф, сын Туора и Идрили, муж Эльвинг Белой!!!");
    const QList<std::pair<QString, int>> runs {
        { QStringLiteral("-Леголас-"), 49 },
        { QStringLiteral("Ан;на \"Эль…ф¶\""), 50 },
        { QStringLiteral("Гость"), 7 }, // kept as Гость.1.log
        { QStringLiteral("Гость"), 50 }, // Гость.log
        { QStringLiteral("Лютиэн"), 50 },
        { longName, 12 },
    };
    for (const auto &[name, questions] : runs)
        writeRun(name, questions, questions == 7 ? Ending::None : Ending::Results);
    QVERIFY(QDir::setCurrent(dir()));
    // The table's rows: sorted by file, the kept run before the newer one.
    const QStringList names { QStringLiteral("-Леголас-"), QStringLiteral("Ан;на \"Эль…ф¶\""),
        QStringLiteral("Гость"), QStringLiteral("Гость"), QStringLiteral("Лютиэн"), longName };

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("COLUMNS"));
    if (!columns.isEmpty())
        environment.insert(QStringLiteral("COLUMNS"), columns);
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(dir());
    QByteArray out;
#ifndef Q_OS_WIN
    int master = -1;
    int slave = -1;
    if (terminal >= 0) {
        winsize size {};
        size.ws_col = ushort(terminal);
        size.ws_row = 24;
        QCOMPARE(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        child.setChildProcessModifier([slave] { ::dup2(slave, STDOUT_FILENO); });
    }
    const auto closeTerminal = qScopeGuard([&] {
        if (master != -1)
            ::close(master);
        if (slave != -1)
            ::close(slave);
    });
    const auto drain = [&] {
        char buffer[4096];
        ssize_t n;
        while (master != -1 && (n = ::read(master, buffer, sizeof buffer)) > 0)
            out.append(buffer, qsizetype(n));
    };
#else
    const auto drain = [] {};
#endif
    child.start(programPath(), { QStringLiteral("--summary"), QStringLiteral("вечер") });
    QVERIFY(child.waitForStarted(30000));
    // The terminal is read while the program writes, so it never waits
    // for room there.
    QDeadlineTimer deadline(30000);
    while (!child.waitForFinished(10) && !deadline.hasExpired())
        drain();
    drain();
    QCOMPARE(child.state(), QProcess::NotRunning);
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    if (terminal < 0)
        out = child.readAllStandardOutput();
    // A terminal ends its lines in CR LF.
    const QStringList lines = QString::fromUtf8(out).remove(u'\r').split(u'\n');

    for (const QString &line : lines)
        QVERIFY2(width == 0 || summary::displayWidth(line) <= width,
            qPrintable(QStringLiteral("%1 columns: %2").arg(summary::displayWidth(line)).arg(line)));
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("Имя")), qPrintable(lines.value(2)));
    QCOMPARE(lines.value(3 + int(names.size())), QString());
    for (qsizetype r = 0; r < names.size(); ++r) {
        const QString line = lines.value(3 + r);
        const QString name = summary::visible(names[r]);
        if (width == 0 || line.startsWith(name)) {
            QVERIFY2(line.startsWith(name), qPrintable(line));
        } else {
            // Cut: its first letters, then «…».
            const QString cut = line.section(QStringLiteral("…"), 0, 0);
            QVERIFY2(cut.size() >= 5 && name.startsWith(cut) && line.contains(u'…'), qPrintable(line));
        }
    }
    const QString header = lines.value(2).simplified();
    if (width == 0) {
        QVERIFY2(header.startsWith(QStringLiteral("Имя Файл Время Ход теста Вопросов Ваниар Нолдор")),
            qPrintable(header));
        QVERIFY2(header.endsWith(QStringLiteral("Авари Эллери Ахэ Впереди")), qPrintable(header));
        QVERIFY(lines.value(3 + 5).startsWith(longName + QStringLiteral("  ")));
    } else {
        // Two runs of one name are told apart by their files.
        QVERIFY2(lines.value(3 + 2).contains(QStringLiteral("1.log")), qPrintable(lines.value(5)));
        QVERIFY2(!lines.value(3 + 3).contains(QStringLiteral("1.log")), qPrintable(lines.value(6)));
    }
}

void TestSummary::folderNamesAsTheSystemGivesThem_data()
{
    QTest::addColumn<QByteArray>("folder"); // the folder's name as bytes, in the locale's encoding
    QTest::addColumn<QByteArray>("locale"); // made here with localedef when not UTF-8
    QTest::addColumn<QString>("shown"); // the name in the table's first line

    QTest::newRow("no code page holds it")
        << QStringLiteral("Ἑλλάς 日本").toUtf8() << QByteArray("C.UTF-8") << QStringLiteral("Ἑλλάς 日本");
    QTest::newRow("bytes that are no UTF-8")
        << QByteArray("a\xff\xfe") << QByteArray("C.UTF-8") << QStringLiteral("a\uFFFD\uFFFD");
    QTest::newRow("code page 1251") << cp1251::encode(u"вечер") << QByteArray("ru_RU.CP1251")
                                    << QStringLiteral("вечер");
}

// The folder is found by the name the system gave: on Linux its bytes,
// whatever they are; under a locale of code page 1251 the name typed in
// it, and the table comes out in that code page too.
void TestSummary::folderNamesAsTheSystemGivesThem()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, locale);
    QFETCH(QString, shown);
#ifdef Q_OS_WIN
    if (locale != "C.UTF-8" || QString::fromUtf8(folder) != shown)
        QSKIP("a name on Windows is UTF-16: it has no bytes of its own, nor a code page of the locale");
    const QString name = QString::fromUtf8(folder);
    QVERIFY(QDir().mkdir(pathOf(name)));
    QVERIFY(QDir::setCurrent(pathOf(name)));
    writeRun(QStringLiteral("Гость"), 50, Ending::Results);
    QVERIFY(QDir::setCurrent(dir()));
    Child child;
    runProgram(child, { QStringLiteral("--summary"), name }, dir());
    QVERIFY2(child.exitCode == 0, qPrintable(child.err));
    QCOMPARE(child.out.section(u'\n', 0, 0),
        QStringLiteral("Протоколы в папке «%1»: 1.").arg(QDir::toNativeSeparators(pathOf(name))));
#else
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (locale != "C.UTF-8") {
        const QString locales = cp1251Locales();
        if (locales.isEmpty())
            QSKIP("this system cannot make the ru_RU.CP1251 locale (localedef and the locales package)");
        environment.insert(QStringLiteral("LOCPATH"), locales);
    }
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));

    const QByteArray path = QFile::encodeName(dir()) + '/' + folder;
    QCOMPARE(::mkdir(path.constData(), 0700), 0);
    // QTemporaryDir takes names through UTF-8 and cannot remove these.
    const auto removeFolder = qScopeGuard([path] {
        if (DIR *listing = ::opendir(path.constData())) {
            while (const dirent *entry = ::readdir(listing)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    ::unlink((path + '/' + entry->d_name).constData());
            }
            ::closedir(listing);
        }
        ::rmdir(path.constData());
    });
    QCOMPARE(::chdir(path.constData()), 0);
    writeRun(QStringLiteral("Гость"), 50, Ending::Results);
    // A log named in the locale's code page, as a tool of that locale
    // would name it.
    QCOMPARE(::rename("Гость.log", (path + '/' + cp1251::encode(u"Иван.log")).constData()), 0);
    writeRun(QStringLiteral("Гость"), 49, Ending::Results);
    QVERIFY(QDir::setCurrent(dir()));

    // The folder's bytes as typed, handed over by the shell unchanged.
    QString octal;
    for (const char c : folder)
        octal += QStringLiteral("\\%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
    QProcess child;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(dir());
    child.start(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("exec \"$0\" --summary \"$(printf '%1')\"").arg(octal),
            programPath() });
    QVERIFY(child.waitForFinished(60000));
    const QByteArray out = child.readAllStandardOutput();
    const QByteArray err = child.readAllStandardError();
    QVERIFY2(child.exitCode() == 0, err.constData());
    const QString text = locale == "C.UTF-8" ? QString::fromUtf8(out) : cp1251::decode(out);
    if (locale != "C.UTF-8")
        QVERIFY2(!out.contains(QStringLiteral("Протоколы").toUtf8()), "the table came out in UTF-8");
    QCOMPARE(text.section(u'\n', 0, 0), QStringLiteral("Протоколы в папке «%1/%2»: 2.").arg(dir(), shown));
    QVERIFY2(text.contains(QStringLiteral("Гость.log")), qPrintable(text));
    if (locale != "C.UTF-8")
        QVERIFY2(text.contains(QStringLiteral("Иван.log")), qPrintable(text));
#endif
}

// Whatever stops the summary, the reason it gives is the program's own
// Russian, under any locale: never the system's English, never its code
// page 1251 read as UTF-8. As root a folder's permissions stop nobody, so
// the program then runs as the user nobody, from a copy of its own in a
// folder that user can reach; a disk that is full is a file size limit.
enum class Obstacle {
    NoFolder,
    NotAFolder,
    NameTooLong,
    FolderNotReadable,
    LogNotReadable,
    CsvFolderNotWritable,
    CsvOnFullDisk,
    CsvOverOneOnFullDisk
};

void TestSummary::everyReasonIsRussian_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");
    const std::initializer_list<std::tuple<const char *, Obstacle, int, const char16_t *>> obstacles = {
        { "no such folder", Obstacle::NoFolder, 1, u"такой папки нет" },
        { "a file named as the folder", Obstacle::NotAFolder, 1, u"это не папка" },
#ifndef Q_OS_WIN
        { "a folder name too long", Obstacle::NameTooLong, 1, u"слишком длинное имя файла" },
        { "a folder it may not read", Obstacle::FolderNotReadable, 1, u"нет прав на чтение" },
        { "a log it may not read", Obstacle::LogNotReadable, 0, u"нет прав на чтение" },
        { "a CSV into a folder it may not write", Obstacle::CsvFolderNotWritable, 1, u"нет прав доступа" },
        { "a CSV on a full disk", Obstacle::CsvOnFullDisk, 1, u"файл стал слишком большим" },
        { "a CSV over an earlier one on a full disk", Obstacle::CsvOverOneOnFullDisk, 1,
            u"файл стал слишком большим" },
#endif
    };
    for (const char *locale : { "C.UTF-8", "ru_RU.CP1251" }) {
        for (const auto &[label, obstacle, exitCode, reason] : obstacles)
            QTest::addRow("%s, %s", label, locale)
                << obstacle << QString::fromLatin1(locale) << exitCode << QString::fromUtf16(reason);
    }
}

void TestSummary::everyReasonIsRussian()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, locale);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);
    Conditions conditions;
    conditions.locale = locale;
    if (locale == QStringLiteral("ru_RU.CP1251")) {
        conditions.locales = cp1251Locales();
        if (conditions.locales.isEmpty())
            QSKIP("this system cannot make the ru_RU.CP1251 locale (localedef and the locales package)");
    }

    // Everything in a folder the user nobody may enter, the program too.
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(dir(), open));
    QVERIFY(QDir().mkpath(pathOf(QStringLiteral("вечер"))));
    QVERIFY(QDir::setCurrent(pathOf(QStringLiteral("вечер"))));
    writeRun(QStringLiteral("Гость"), 50, Ending::Results);
    QVERIFY(QDir::setCurrent(dir()));
    conditions.program = pathOf(QFileInfo(programPath()).fileName());
    QVERIFY(QFile::copy(programPath(), conditions.program));

    QStringList arguments { QStringLiteral("--summary"), QStringLiteral("вечер") };
    switch (obstacle) {
    case Obstacle::NoFolder:
        arguments[1] = QStringLiteral("нет такой");
        break;
    case Obstacle::NotAFolder:
        arguments[1] = QStringLiteral("вечер/Гость.log");
        break;
    case Obstacle::NameTooLong:
        arguments[1] = QString(200, u'я');
        break;
    case Obstacle::FolderNotReadable:
        QVERIFY(QFile::setPermissions(pathOf(QStringLiteral("вечер")), QFileDevice::WriteOwner));
        conditions.nobody = true;
        break;
    case Obstacle::LogNotReadable:
        QVERIFY(QFile::setPermissions(pathOf(QStringLiteral("вечер/Гость.log")), QFileDevice::WriteOwner));
        conditions.nobody = true;
        break;
    case Obstacle::CsvFolderNotWritable:
        QVERIFY(QDir().mkdir(pathOf(QStringLiteral("закрыта"))));
        QVERIFY(QFile::setPermissions(pathOf(QStringLiteral("закрыта")), open & ~QFileDevice::WriteOwner));
        arguments << QStringLiteral("--csv") << QStringLiteral("закрыта/свод.csv");
        conditions.nobody = true;
        break;
    case Obstacle::CsvOverOneOnFullDisk:
        writeFile(pathOf(QStringLiteral("свод.csv")), "earlier\r\n");
        arguments << QStringLiteral("--force");
        [[fallthrough]];
    case Obstacle::CsvOnFullDisk:
        arguments << QStringLiteral("--csv") << QStringLiteral("свод.csv");
        conditions.fileSizeLimit = 16;
        break;
    }

    Child child;
    runProgram(child, arguments, dir(), conditions);
    QVERIFY2(child.exitCode != 125, "the child could not become the user nobody");
    QVERIFY2(child.exitCode == exitCode, qPrintable(child.err));
    // The reason is the end of the one message: «…»: <reason>.
    QVERIFY2(child.err.endsWith(QStringLiteral(".\n")) && child.err.count(u'\n') == 1, qPrintable(child.err));
    const qsizetype start = child.err.lastIndexOf(QStringLiteral("»: "));
    QVERIFY2(start > 0, qPrintable(child.err));
    const QString given = child.err.sliced(start + 3).chopped(2);
    QCOMPARE(given, reason);
    QVERIFY(!hasLatinLetter(given) && !given.contains(QChar::ReplacementCharacter));
    QVERIFY2(!hasLatinLetter(child.err.left(child.err.indexOf(u'«'))), qPrintable(child.err));
    if (obstacle == Obstacle::CsvOverOneOnFullDisk)
        QCOMPARE(readFile(pathOf(QStringLiteral("свод.csv"))), QByteArray("earlier\r\n"));
    else if (obstacle == Obstacle::CsvOnFullDisk)
        QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("свод.csv"))));
}

// The child's side of killedRunStopsAtItsLastWholeQuestion: writes the
// header and `questions` questions as the driver does, says so, and waits
// with the log still open, as at the next question, to be killed.
static int writeAndWait(const QString &name, int questions)
{
    TestLog log;
    if (!log.create(logname::fileNameFor(name)))
        return 2;
    log.writeHeader(name);
    log.flush();
    if (!writeQuestions(log, questions))
        return 3;
    std::fputs("written\n", stdout);
    std::fflush(stdout);
    char line[16];
    return std::fgets(line, sizeof line, stdin) ? 0 : 1;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == writeAndWaitFlag)
        return writeAndWait(args[2], args[3].toInt());
    programPath() = QFileInfo(QStringLiteral(KVARELIN_EXE)).absoluteFilePath();
    TestSummary tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_summary.moc"
