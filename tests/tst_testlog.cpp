// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/testlog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read ") + QFile::encodeName(path) + '>';
    return file.readAll();
}

// The expected bytes, encoded by the system's converter (ICU; Windows' own
// code page 1251 on Windows, where Qt has no ICU) rather than by the code of
// the log itself, every line ending in CR LF.
QByteArray logBytes(const QStringList &lines)
{
#ifdef Q_OS_WIN
    QByteArray bytes;
    for (const QString &line : lines) {
        const std::wstring wide = line.toStdWString();
        QByteArray encoded(int(wide.size()) * 2 + 1, '\0');
        BOOL usedDefault = FALSE;
        const int n = wide.empty()
            ? 0
            : WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), encoded.data(),
                int(encoded.size()), nullptr, &usedDefault);
        if ((!wide.empty() && n <= 0) || usedDefault)
            return QByteArray("<not encodable>");
        bytes += encoded.left(n) + "\r\n";
    }
    return bytes;
#else
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += QByteArray(encoder.encode(line)) + "\r\n";
    return encoder.hasError() ? QByteArray("<not encodable>") : bytes;
#endif
}

const QStringList closingLines = {
    QStringLiteral("Чем больше баллов набрано в той или иной графе,"),
    QStringLiteral("тем больше вероятность того, что Вы принадлежите"),
    QStringLiteral("именно к данному эльфийскому народу."),
};

QStringList resultLines(const bank::Points &t)
{
    return QStringList { QStringLiteral("Результаты тестирования:"), QStringLiteral("Ваниар: %1").arg(t[0]),
        QStringLiteral("Нолдор: %1").arg(t[1]), QStringLiteral("Тэлери: %1").arg(t[2]),
        QStringLiteral("Синдар: %1").arg(t[3]), QStringLiteral("Нандор: %1").arg(t[4]),
        QStringLiteral("Авари: %1").arg(t[5]), QStringLiteral("Эллери Ахэ: %1").arg(t[6]) }
    + closingLines;
}

// Every file and folder under root, so a test can show that a failed
// create left nothing behind.
QStringList treeOf(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// A whole run of 50 questions with three answers each, for the tests that
// need a long log.
void writeFullRun(TestLog &log, const QString &name)
{
    log.writeHeader(name);
    bank::Points totals {};
    for (int q = 1; q <= 50; ++q) {
        log.writeQuestion(q);
        for (int k = 0; k < 3; ++k) {
            const bank::Points points { q, -q, k, -150, 100, 0, q * k - 75 };
            for (int p = 0; p < bank::PeopleCount; ++p)
                totals[p] += points[p];
            log.writeAnswer(points);
        }
        log.flush();
    }
    log.writeResults(totals);
}

} // namespace

class TestTestLog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void workedExample();
    void abortAtFirstQuestionWithEmptyName();
    void answerFields_data();
    void answerFields();
    void everyLineEndsInCrLf();
    void flushedLinesReachTheFile();
    void headerStaysOneLine();
    void secondRunTruncates();
    void createRefuses_data();
    void createRefuses();
    void fullDisk();
    void nothingIsWrittenAfterAFailure();

    void fileNameFor_data();
    void fileNameFor();
    void filterName_data();
    void filterName();

private:
    QString dir() const { return m_dir->path(); }
    QString pathOf(const QString &fileName) const { return QDir(dir()).filePath(fileName); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTestLog::initTestCase()
{
#ifndef Q_OS_WIN
    QVERIFY2(QStringEncoder("windows-1251").isValid(), "this Qt has no ICU windows-1251 converter");
#endif
}

void TestTestLog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTestLog::cleanup()
{
    m_dir.reset();
}

void TestTestLog::workedExample()
{
    const QString fileName = testlog::fileNameFor(u"Гость");
    QCOMPARE(fileName, QStringLiteral("Гость.log"));

    TestLog log;
    QVERIFY2(log.create(dir(), fileName), qPrintable(log.errorText()));
    QVERIFY(log.isOpen());
    QCOMPARE(log.filePath(), QDir(dir()).absolutePath() + QStringLiteral("/Гость.log"));
    log.writeHeader(u"Гость");
    QVERIFY(log.flush());
    log.writeQuestion(1);
    log.writeAnswer({ 40, 30, 20, 10, 5, -5, -1 });
    log.writeAnswer({ 10, 15, 5, 30, 40, 15, -5 });
    QVERIFY(log.flush());
    log.writeQuestion(2);
    QVERIFY(log.flush());
    log.writeResults({ 50, 45, 25, 40, 45, 10, -6 });
    QVERIFY(log.close());
    QVERIFY(!log.isOpen());
    QVERIFY(!log.failed());

    // On Linux the name on disk is UTF-8; only the contents are code page 1251.
    QVERIFY(QFileInfo::exists(
        QDir(dir()).absolutePath() + QString::fromUtf8("/\xd0\x93\xd0\xbe\xd1\x81\xd1\x82\xd1\x8c.log")));

    const QByteArray bytes = readFile(pathOf(fileName));
    QCOMPARE(bytes.left(24), QByteArray::fromHex("d2e5f1f2e8f0f3e5ecfbe928e0ff293a20c3eef1f2fc0d0a"));
    const QStringList expected = QStringList {
        QStringLiteral("Тестируемый(ая): Гость"),
        QStringLiteral("Баллы по вопросам:"),
        QStringLiteral("Вопрос 1."),
        QStringLiteral("  40   30   20   10    5   -5   -1"),
        QStringLiteral("  10   15    5   30   40   15   -5"),
        QStringLiteral("Вопрос 2."),
        QStringLiteral("Результаты тестирования:"),
        QStringLiteral("Ваниар: 50"),
        QStringLiteral("Нолдор: 45"),
        QStringLiteral("Тэлери: 25"),
        QStringLiteral("Синдар: 40"),
        QStringLiteral("Нандор: 45"),
        QStringLiteral("Авари: 10"),
        QStringLiteral("Эллери Ахэ: -6"),
    } + closingLines;
    QCOMPARE(expected.size(), 17);
    QCOMPARE(bytes, logBytes(expected));
}

void TestTestLog::abortAtFirstQuestionWithEmptyName()
{
    const QString fileName = testlog::fileNameFor(u"");
    QCOMPARE(fileName, QStringLiteral(".log"));

    TestLog log;
    QVERIFY2(log.create(dir(), fileName), qPrintable(log.errorText()));
    log.writeHeader(u"");
    QVERIFY(log.flush());
    log.writeResults({});
    QVERIFY(log.close());

    const QStringList expected
        = QStringList { QStringLiteral("Тестируемый(ая): "), QStringLiteral("Баллы по вопросам:") }
        + resultLines({});
    QCOMPARE(expected.size(), 13);
    const QByteArray bytes = readFile(pathOf(fileName));
    QCOMPARE(bytes, logBytes(expected));
    QVERIFY(bytes.startsWith(logBytes({ QStringLiteral("Тестируемый(ая): ") })));
}

void TestTestLog::answerFields_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("field");
    QTest::newRow("zero") << 0 << QStringLiteral("   0");
    QTest::newRow("lowest of the bank") << -150 << QStringLiteral("-150");
    QTest::newRow("highest of the bank") << 100 << QStringLiteral(" 100");
    QTest::newRow("one digit negative") << -5 << QStringLiteral("  -5");
    QTest::newRow("two digits") << 40 << QStringLiteral("  40");
    QTest::newRow("wider than the field is not cut") << 12345 << QStringLiteral("12345");
    QTest::newRow("most negative") << std::numeric_limits<int>::min() << QStringLiteral("-2147483648");
}

void TestTestLog::answerFields()
{
    QFETCH(int, value);
    QFETCH(QString, field);

    TestLog log;
    QVERIFY2(log.create(dir(), QStringLiteral("a.log")), qPrintable(log.errorText()));
    log.writeQuestion(1);
    log.writeAnswer({ value, 0, value, 1, value, -1, value });
    QVERIFY(log.close());

    const QStringList fields { field, QStringLiteral("   0"), field, QStringLiteral("   1"), field,
        QStringLiteral("  -1"), field };
    const QString line = fields.join(u' ');
    if (field.size() == 4)
        QCOMPARE(line.size(), 34);
    QCOMPARE(readFile(pathOf(QStringLiteral("a.log"))), logBytes({ QStringLiteral("Вопрос 1."), line }));
}

void TestTestLog::everyLineEndsInCrLf()
{
    TestLog log;
    QVERIFY2(log.create(dir(), QStringLiteral("full.log")), qPrintable(log.errorText()));
    writeFullRun(log, QStringLiteral("Гость"));
    QVERIFY(log.close());

    const QByteArray bytes = readFile(pathOf(QStringLiteral("full.log")));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith(logBytes({ closingLines.last() })));
    QVERIFY(!bytes.endsWith("\r\n\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r')
            QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', qPrintable(QString::number(i)));
        if (bytes[i] == '\n')
            QVERIFY2(i > 0 && bytes[i - 1] == '\r', qPrintable(QString::number(i)));
    }
    // 2 header lines, 50 question headers, 150 answers, 11 result lines.
    QCOMPARE(bytes.count("\r\n"), 2 + 50 + 150 + 11);
}

// A killed run keeps what was flushed: the bytes must be with the system,
// not in the stream's buffer, while the log is still open.
void TestTestLog::flushedLinesReachTheFile()
{
    TestLog log;
    QVERIFY2(log.create(dir(), QStringLiteral("run.log")), qPrintable(log.errorText()));
    QCOMPARE(readFile(pathOf(QStringLiteral("run.log"))), QByteArray());

    log.writeHeader(u"Гость");
    QVERIFY(log.flush());
    const QStringList header { QStringLiteral("Тестируемый(ая): Гость"),
        QStringLiteral("Баллы по вопросам:") };
    QCOMPARE(readFile(pathOf(QStringLiteral("run.log"))), logBytes(header));

    log.writeQuestion(1);
    log.writeAnswer({ 40, 30, 20, 10, 5, -5, -1 });
    QVERIFY(log.flush());
    QCOMPARE(readFile(pathOf(QStringLiteral("run.log"))),
        logBytes(header
            + QStringList {
                QStringLiteral("Вопрос 1."), QStringLiteral("  40   30   20   10    5   -5   -1") }));
    QVERIFY(log.isOpen());
}

void TestTestLog::headerStaysOneLine()
{
    TestLog log;
    QVERIFY2(log.create(dir(), QStringLiteral("h.log")), qPrintable(log.errorText()));
    log.writeHeader(QStringLiteral("Ив\r\nан\u0098\t"));
    QVERIFY(log.close());
    QCOMPARE(readFile(pathOf(QStringLiteral("h.log"))),
        logBytes({ QStringLiteral("Тестируемый(ая): Иван"), QStringLiteral("Баллы по вопросам:") }));
}

void TestTestLog::secondRunTruncates()
{
    const QString name = testlog::fileNameFor(u"Гость");
    const QString other = testlog::fileNameFor(u"Гостья");
    {
        TestLog log;
        QVERIFY2(log.create(dir(), name), qPrintable(log.errorText()));
        writeFullRun(log, QStringLiteral("Гость"));
        QVERIFY(log.close());
        TestLog otherLog;
        QVERIFY2(otherLog.create(dir(), other), qPrintable(otherLog.errorText()));
        writeFullRun(otherLog, QStringLiteral("Гостья"));
        QVERIFY(otherLog.close());
    }
    const QByteArray otherBytes = readFile(pathOf(other));
    QVERIFY(readFile(pathOf(name)).size() > 5000);

    TestLog log;
    QVERIFY2(log.create(dir(), name), qPrintable(log.errorText()));
    log.writeHeader(u"Гость");
    log.writeResults({});
    QVERIFY(log.close());

    QCOMPARE(readFile(pathOf(name)),
        logBytes(
            QStringList { QStringLiteral("Тестируемый(ая): Гость"), QStringLiteral("Баллы по вопросам:") }
            + resultLines({})));
    QCOMPARE(readFile(pathOf(other)), otherBytes);
}

void TestTestLog::createRefuses_data()
{
    QTest::addColumn<QString>("subdir"); // the directory given to create(), under the test's folder
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("folderInTheWay"); // a folder of the file's name is made first
    QTest::addColumn<QString>("reason");
    // Tests run as root, so permission bits would not stop the file: a
    // folder in its place does.
    QTest::newRow("folder in the way") << "inner"
                                       << "Гость.log" << true << "под этим именем уже есть папка";
    QTest::newRow("missing folder") << "нет/такой"
                                    << "Гость.log" << false << "папка не найдена";
    QTest::newRow("name leads out") << "inner"
                                    << "../escape.log" << false << "недопустимое имя файла";
    QTest::newRow("backslash") << "inner"
                               << "..\\escape.log" << false << "недопустимое имя файла";
    QTest::newRow("parent folder") << "inner"
                                   << ".." << false << "недопустимое имя файла";
    QTest::newRow("drive or stream") << "inner"
                                     << "C:escape.log" << false << "недопустимое имя файла";
    QTest::newRow("empty") << "inner"
                           << "" << false << "недопустимое имя файла";
    QTest::newRow("embedded zero") << "inner" << QStringLiteral("a.log") + QChar(0) + QStringLiteral("x")
                                   << false << "недопустимое имя файла";
}

void TestTestLog::createRefuses()
{
    QFETCH(QString, subdir);
    QFETCH(QString, fileName);
    QFETCH(bool, folderInTheWay);
    QFETCH(QString, reason);

    QVERIFY(QDir(dir()).mkdir(QStringLiteral("inner")));
    if (folderInTheWay)
        QVERIFY(QDir(pathOf(subdir)).mkdir(fileName));
    const QStringList before = treeOf(dir());

    TestLog log;
    QVERIFY(!log.create(pathOf(subdir), fileName));
    QVERIFY(!log.isOpen());
    QVERIFY(log.failed());
    QCOMPARE(log.errorText(), reason);
    QVERIFY(log.filePath().startsWith(QDir(dir()).absolutePath() + u'/' + subdir + u'/'));

    log.writeHeader(u"Гость");
    log.writeQuestion(1);
    log.writeAnswer({ 1, 2, 3, 4, 5, 6, 7 });
    log.writeResults({});
    QVERIFY(!log.flush());
    QVERIFY(!log.close());
    QCOMPARE(log.errorText(), reason);
    QCOMPARE(treeOf(dir()), before);
}

void TestTestLog::fullDisk()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    const QString name = testlog::fileNameFor(u"Гость");
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), pathOf(name)));

    TestLog log;
    QVERIFY2(log.create(dir(), name), qPrintable(log.errorText()));
    log.writeHeader(u"Гость");
    QVERIFY(!log.failed()); // buffered: the disk is not asked yet
    QVERIFY(!log.flush());
    QVERIFY(log.failed());
    QVERIFY2(log.errorText().contains(u"нет места"), qPrintable(log.errorText()));
    const QString firstReason = log.errorText();

    log.writeQuestion(1);
    log.writeAnswer({ 1, 2, 3, 4, 5, 6, 7 });
    log.writeResults({});
    QVERIFY(!log.flush());
    QVERIFY(!log.close());
    QCOMPARE(log.errorText(), firstReason);
    QCOMPARE(QFileInfo(pathOf(name)).symLinkTarget(), QStringLiteral("/dev/full"));
}

// A file that stops growing part way (a file size limit stands in for a
// disk that fills up), then could grow again: after the failure not one
// more byte may reach it, neither from later lines nor from what was still
// buffered when it failed.
void TestTestLog::nothingIsWrittenAfterAFailure()
{
#ifdef Q_OS_UNIX
    rlimit original {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &original), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct Restore {
        rlimit limit;
        decltype(oldHandler) handler;
        ~Restore()
        {
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        }
    } restore { original, oldHandler };

    const QString path = pathOf(QStringLiteral("limit.log"));
    TestLog log;
    QVERIFY2(log.create(dir(), QStringLiteral("limit.log")), qPrintable(log.errorText()));
    log.writeHeader(u"Гость");
    QVERIFY(log.flush());
    const QByteArray header
        = logBytes({ QStringLiteral("Тестируемый(ая): Гость"), QStringLiteral("Баллы по вопросам:") });
    const qint64 kept = QFileInfo(path).size();
    QCOMPARE(kept, header.size());

    rlimit small = original;
    small.rlim_cur = rlim_t(kept + 10);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    log.writeQuestion(1);
    log.writeAnswer({ 40, 30, 20, 10, 5, -5, -1 });
    QVERIFY(!log.flush());
    QVERIFY(log.failed());
    QCOMPARE(log.errorText(), QStringLiteral("файл стал слишком большим"));

    QCOMPARE(setrlimit(RLIMIT_FSIZE, &original), 0);
    log.writeQuestion(2);
    log.writeResults({});
    QVERIFY(!log.flush());
    QVERIFY(!log.close());
    const QByteArray bytes = readFile(path);
    QCOMPARE(bytes.size(), kept + 10);
    QVERIFY(bytes.startsWith(header));
#else
    QSKIP("needs a file size limit");
#endif
}

void TestTestLog::fileNameFor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Cyrillic name") << "Гость"
                                   << "Гость.log";
    QTest::newRow("full name with blanks and Ё") << "Анна-Мария Ёлкина"
                                                 << "Анна-Мария Ёлкина.log";
    QTest::newRow("punctuation of the code page") << "«Эльф» — №1, (гость)"
                                                  << "«Эльф» — №1, (гость).log";
    QTest::newRow("empty") << ""
                           << ".log";
    QTest::newRow("dot") << "."
                         << "..log";
    QTest::newRow("dot dot") << ".."
                             << "...log";
    QTest::newRow("up and out") << "../x"
                                << ".._x.log";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "_etc_passwd.log";
    QTest::newRow("backslash") << "a\\b"
                               << "a_b.log";
    QTest::newRow("drive") << "C:x"
                           << "C_x.log";
    QTest::newRow("resource path") << ":res"
                                   << "_res.log";
    QTest::newRow("Windows forbidden") << "x?y*"
                                       << "x_y_.log";
    QTest::newRow("more Windows forbidden") << "<>|\""
                                            << "____.log";
    QTest::newRow("tab") << "a\tb"
                         << "a_b.log";
    QTest::newRow("line break") << "a\r\nb"
                                << "a__b.log";
    QTest::newRow("embedded zero") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "a_b.log";
    QTest::newRow("C1 control of the code page") << "a\u0098b"
                                                 << "a_b.log";
    QTest::newRow("soft hyphen") << "a\u00ADb"
                                 << "a_b.log";
    QTest::newRow("zero width space") << "a\u200Bb"
                                      << "a_b.log";
    QTest::newRow("right-to-left override") << "abc\u202Etxt.exe"
                                            << "abc_txt.exe.log";
    QTest::newRow("word joiner and BOM") << QStringLiteral("\uFEFFa\u2060b") << "_a_b.log";
    QTest::newRow("line separator") << "a\u2028b"
                                    << "a_b.log";
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << "a_b.log";
    QTest::newRow("emoji is kept whole") << "a\U0001F600"
                                         << "a\U0001F600.log";

    QTest::newRow("CON") << "CON"
                         << "_CON.log";
    QTest::newRow("con") << "con"
                         << "_con.log";
    QTest::newRow("Con.") << "Con."
                          << "_Con..log";
    QTest::newRow("CON and blanks") << "CON  "
                                    << "_CON  .log";
    QTest::newRow("NUL.txt") << "NUL.txt"
                             << "_NUL.txt.log";
    QTest::newRow("aux, blank, extension") << "aux .txt"
                                           << "_aux .txt.log";
    QTest::newRow("PRN with two extensions") << "prn.tar.gz"
                                             << "_prn.tar.gz.log";
    QTest::newRow("LPT9") << "LPT9"
                          << "_LPT9.log";
    QTest::newRow("COM0") << "COM0"
                          << "_COM0.log";
    QTest::newRow("COM superscript one") << "COM¹"
                                         << "_COM¹.log";
    QTest::newRow("lpt superscript three") << "lpt³"
                                           << "_lpt³.log";
    QTest::newRow("CLOCK$") << "CLOCK$"
                            << "_CLOCK$.log";
    QTest::newRow("CONIN$") << "CONIN$"
                            << "_CONIN$.log";
    QTest::newRow("conout$") << "conout$"
                             << "_conout$.log";
    QTest::newRow("device after a colon") << "CON:"
                                          << "CON_.log";

    QTest::newRow("COM10 is no device") << "COM10"
                                        << "COM10.log";
    QTest::newRow("COM with a letter") << "COMA"
                                       << "COMA.log";
    QTest::newRow("CONSOLE") << "CONSOLE"
                             << "CONSOLE.log";
    QTest::newRow("LPT alone") << "LPT"
                               << "LPT.log";
    QTest::newRow("device after a dot") << "x.CON"
                                        << "x.CON.log";
    QTest::newRow("blank before device") << " CON"
                                         << " CON.log";
    QTest::newRow("already prefixed") << "_CON"
                                      << "_CON.log";
    QTest::newRow("Cyrillic look-alike of COM1") << "СОМ1"
                                                 << "СОМ1.log";
}

void TestTestLog::fileNameFor()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);

    const QString got = testlog::fileNameFor(name);
    QCOMPARE(got, expected);
    QVERIFY(!got.contains(u'/'));
    QVERIFY(!got.contains(u'\\'));
    QCOMPARE(testlog::fileNameFor(QStringView(got).chopped(4)), got);

    // The log really is made as one plain file in the directory.
    TestLog log;
    QVERIFY2(log.create(dir(), got), qPrintable(log.errorText()));
    QVERIFY(log.close());
    const QFileInfo info(QDir(dir()).filePath(got));
    QVERIFY(info.isFile());
    QCOMPARE(info.canonicalPath(), QDir(dir()).canonicalPath());
    QCOMPARE(treeOf(dir()), QStringList { got });
}

void TestTestLog::filterName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain name") << "Гость"
                                << "Гость";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("line break") << "Иван\r\nПетров"
                                << "ИванПетров";
    QTest::newRow("lone line feed") << "Иван\n"
                                    << "Иван";
    QTest::newRow("tab") << "Иван\tПетров"
                         << "ИванПетров";
    QTest::newRow("delete") << "a\u007Fb"
                            << "ab";
    QTest::newRow("next line, C1") << "a\u0085b"
                                   << "ab";
    QTest::newRow("U+0098, in the code page but C1") << "a\u0098b"
                                                     << "ab";
    QTest::newRow("CJK") << "Ли 李"
                         << "Ли ";
    QTest::newRow("emoji") << "Гость\U0001F600!"
                           << "Гость!";
    QTest::newRow("lone surrogate") << QStringLiteral("а") + QChar(0xDC00) << "а";
    QTest::newRow("Latin letter outside the code page") << "José"
                                                        << "Jos";
    QTest::newRow("Ё and ё") << "Ёлка ёж"
                             << "Ёлка ёж";
    QTest::newRow("blanks") << "  Анна  Мария "
                            << "  Анна  Мария ";
    QTest::newRow("no-break space") << "Анна\u00A0Мария"
                                    << "Анна\u00A0Мария";
    QTest::newRow("punctuation of the code page") << "«Эльф» — №1 €"
                                                  << "«Эльф» — №1 €";
    QTest::newRow("Ukrainian and Belarusian letters") << "Їжак Ґанок Ўсход"
                                                      << "Їжак Ґанок Ўсход";
}

void TestTestLog::filterName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString got = testlog::filterName(name);
    QCOMPARE(got, expected);
    QCOMPARE(testlog::filterName(got), got);
}

QTEST_GUILESS_MAIN(TestTestLog)
#include "tst_testlog.moc"
