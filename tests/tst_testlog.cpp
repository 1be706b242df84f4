// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/logerror.h"
#include "log/logfile_p.h"
#include "log/testlog.h"
#include "platform/cp1251.h"
#include "support/logholder.h"
#include "testing/questionbank.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <QProcess>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read ") + QFile::encodeName(path) + '>';
    return file.readAll();
}

// The expected bytes, encoded by ICU rather than by the code of the log
// itself, every line ending in CR LF. Where Qt has no ICU (the usual
// Windows builds), the program's own table stands in; tst_cp1251 checks it
// against ICU on the systems that have it.
QByteArray logBytes(const QStringList &lines)
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += (encoder.isValid() ? QByteArray(encoder.encode(line)) : cp1251::encode(line)) + "\r\n";
    return encoder.hasError() ? QByteArray("<not encodable>") : bytes;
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

// A symbolic link, as a tester could make one (on Windows only where the
// system allows it without administrator rights).
bool makeSymbolicLink(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    const DWORD flags = (QFileInfo(target).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0)
        | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    // Wine answers yes without making anything, so the link is looked for.
    return CreateSymbolicLinkW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(link).utf16()),
               reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()), flags)
        != 0
        && QFileInfo(link).isSymLink();
#else
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
#endif
}

bool makeHardLink(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    return CreateHardLinkW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(link).utf16()),
               reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()), nullptr)
        != 0;
#else
    return ::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
#endif
}

// The same file under any of its names: the volume and the file's number.
QByteArray fileIdentity(const QString &path)
{
#ifdef Q_OS_WIN
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), 0,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!known)
        return {};
    return QByteArray::number(quint64(info.dwVolumeSerialNumber)) + ':'
        + QByteArray::number((quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
#else
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
#endif
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

bool hasLatinLetter(const QString &text)
{
    for (const QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return true;
    }
    return false;
}

void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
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
    void secondRunKeepsTheEarlierLog();
    void keptName_data();
    void keptName();
    void createRefuses_data();
    void createRefuses();
    void linkIsNeverFollowed_data();
    void linkIsNeverFollowed();
    void hardLinkKeepsTheOtherFile();
    void plantedFileIsMovedAside_data();
    void plantedFileIsMovedAside();
    void raceUnderTheName_data();
    void raceUnderTheName();
    void keptUnderTheNumberAfterTheKeptOnes_data();
    void keptUnderTheNumberAfterTheKeptOnes();
    void noNumberLeft();
    void everyErrorHasRussianWords_data();
    void everyErrorHasRussianWords();
    void otherErrorsInTheLocalesWords();
    void noDescriptorLeft_data();
    void noDescriptorLeft();
    void namedPipeIsRefused_data();
    void namedPipeIsRefused();
    void deletedFolder();
    void deepFolder();
    void secondCopyIsRefused();
    void truncateKeepsWholeLines();
    void fileSizeLimit();
    void nothingIsWrittenAfterAFailure();

    void fileNameFor_data();
    void fileNameFor();
    void filterName_data();
    void filterName();
    void cleanName_data();
    void cleanName();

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
    // The log is made in the current folder.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestTestLog::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void TestTestLog::workedExample()
{
    const QString fileName = logname::fileNameFor(u"Гость");
    QCOMPARE(fileName, QStringLiteral("Гость.log"));

    TestLog log;
    QVERIFY2(log.create(fileName), qPrintable(log.errorText()));
    QVERIFY(log.isOpen());
    QCOMPARE(log.filePath(), QDir::currentPath() + QStringLiteral("/Гость.log"));
    QCOMPARE(log.fileName(), QStringLiteral("Гость.log"));
    QVERIFY(log.keptAs().isEmpty());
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
    const QString fileName = logname::fileNameFor(u"");
    QCOMPARE(fileName, QStringLiteral(".log"));

    TestLog log;
    QVERIFY2(log.create(fileName), qPrintable(log.errorText()));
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
    QVERIFY2(log.create(QStringLiteral("a.log")), qPrintable(log.errorText()));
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
    QVERIFY2(log.create(QStringLiteral("full.log")), qPrintable(log.errorText()));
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
    QVERIFY2(log.create(QStringLiteral("run.log")), qPrintable(log.errorText()));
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
    QVERIFY2(log.create(QStringLiteral("h.log")), qPrintable(log.errorText()));
    log.writeHeader(QStringLiteral("Ив\r\nан\u0098\t"));
    QVERIFY(log.close());
    QCOMPARE(readFile(pathOf(QStringLiteral("h.log"))),
        logBytes({ QStringLiteral("Тестируемый(ая): Иван"), QStringLiteral("Баллы по вопросам:") }));
}

// A new run under the same name keeps the earlier log under the next number
// and writes its own under the name as before.
void TestTestLog::secondRunKeepsTheEarlierLog()
{
    const QString name = logname::fileNameFor(u"Гость");
    const QString other = logname::fileNameFor(u"Гостья");
    {
        TestLog log;
        QVERIFY2(log.create(name), qPrintable(log.errorText()));
        writeFullRun(log, QStringLiteral("Гость"));
        QVERIFY(log.close());
        TestLog otherLog;
        QVERIFY2(otherLog.create(other), qPrintable(otherLog.errorText()));
        writeFullRun(otherLog, QStringLiteral("Гостья"));
        QVERIFY(otherLog.close());
    }
    const QByteArray first = readFile(pathOf(name));
    const QByteArray otherBytes = readFile(pathOf(other));
    QVERIFY(first.size() > 5000);

    const QByteArray aborted = logBytes(
        QStringList { QStringLiteral("Тестируемый(ая): Гость"), QStringLiteral("Баллы по вопросам:") }
        + resultLines({}));
    for (int run = 2; run <= 3; ++run) {
        TestLog log;
        QVERIFY2(log.create(name), qPrintable(log.errorText()));
        QCOMPARE(log.keptAs(), QStringLiteral("Гость.%1.log").arg(run - 1));
        log.writeHeader(u"Гость");
        log.writeResults({});
        QVERIFY(log.close());
        QCOMPARE(readFile(pathOf(name)), aborted);
    }
    QCOMPARE(readFile(pathOf(QStringLiteral("Гость.1.log"))), first);
    QCOMPARE(readFile(pathOf(QStringLiteral("Гость.2.log"))), aborted);
    QCOMPARE(readFile(pathOf(other)), otherBytes);
    QCOMPARE(treeOf(dir()),
        (QStringList { QStringLiteral("Гость.1.log"), QStringLiteral("Гость.2.log"), name, other }));

    // An empty file under the name is moved aside too: the log is always a
    // file the run made itself, never one that someone else put there.
    QFile::remove(pathOf(name));
    QFile empty(pathOf(name));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    TestLog log;
    QVERIFY2(log.create(name), qPrintable(log.errorText()));
    QCOMPARE(log.keptAs(), QStringLiteral("Гость.3.log"));
    log.writeHeader(u"Гость");
    log.writeResults({});
    QVERIFY(log.close());
    QCOMPARE(readFile(pathOf(QStringLiteral("Гость.3.log"))), QByteArray());
    QCOMPARE(readFile(pathOf(name)), aborted);
}

void TestTestLog::keptName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << "Гость.log" << 1 << "Гость.1.log";
    QTest::newRow("empty name") << ".log" << 2 << ".2.log";
    QTest::newRow("dots in the name") << "a.b.log" << 10 << "a.b.10.log";
    QTest::newRow("no extension") << "abc" << 3 << "abc.3";
}

void TestTestLog::keptName()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, kept);
    QCOMPARE(QString::fromStdString(logfile::keptName(name.toStdString(), unsigned(number))), kept);
}

void TestTestLog::createRefuses_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("folderInTheWay"); // a folder of the file's name is made first
    QTest::addColumn<QString>("reason");
    // Tests run as root, so permission bits would not stop the file: a
    // folder in its place does.
    // clang-format off
    QTest::newRow("folder in the way") << "Гость.log" << true << "под этим именем уже есть папка";
    QTest::newRow("name leads out") << "../escape.log" << false << "недопустимое имя файла";
    QTest::newRow("backslash") << "..\\escape.log" << false << "недопустимое имя файла";
    QTest::newRow("parent folder") << ".." << false << "недопустимое имя файла";
    QTest::newRow("drive or stream") << "C:escape.log" << false << "недопустимое имя файла";
    QTest::newRow("empty") << "" << false << "недопустимое имя файла";
    QTest::newRow("embedded zero") << QStringLiteral("a.log") + QChar(0) + QStringLiteral("x") << false << "недопустимое имя файла";
    // clang-format on
}

void TestTestLog::createRefuses()
{
    QFETCH(QString, fileName);
    QFETCH(bool, folderInTheWay);
    QFETCH(QString, reason);

    QVERIFY(QDir(dir()).mkdir(QStringLiteral("inner")));
    QVERIFY(QDir::setCurrent(pathOf(QStringLiteral("inner"))));
    if (folderInTheWay)
        QVERIFY(QDir::current().mkdir(fileName));
    const QStringList before = treeOf(dir());

    TestLog log;
    QVERIFY(!log.create(fileName));
    QVERIFY(!log.isOpen());
    QVERIFY(log.failed());
    QVERIFY(!log.lockedByOther());
    QCOMPARE(log.errorText(), reason);
    QVERIFY(log.filePath().startsWith(QDir(dir()).absolutePath() + QStringLiteral("/inner/")));

    log.writeHeader(u"Гость");
    log.writeQuestion(1);
    log.writeAnswer({ 1, 2, 3, 4, 5, 6, 7 });
    log.writeResults({});
    QVERIFY(!log.flush());
    QVERIFY(!log.close());
    QCOMPARE(log.errorText(), reason);
    QCOMPARE(treeOf(dir()), before);
}

// A link under the log's name is refused, whatever it points to, and what
// it points to outside the folder keeps every byte.
void TestTestLog::linkIsNeverFollowed_data()
{
    QTest::addColumn<QString>("target"); // "file", "missing" or "folder", outside the folder
    QTest::newRow("link to a file outside") << "file";
    QTest::newRow("dangling link") << "missing";
    QTest::newRow("link to a folder outside") << "folder";
}

void TestTestLog::linkIsNeverFollowed()
{
    QFETCH(QString, target);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString victim = outside.filePath(QStringLiteral("victim"));
    const QByteArray victimBytes = "someone else's file\r\n";
    if (target == u"file") {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(victimBytes);
    } else if (target == u"folder") {
        QVERIFY(QDir().mkdir(victim));
    }
    const QStringList outsideBefore = treeOf(outside.path());
    const QString name = logname::fileNameFor(u"Гость");
    if (!makeSymbolicLink(victim, pathOf(name)))
        QSKIP("this system does not let the test make a symbolic link");

    TestLog log;
    QVERIFY(!log.create(name));
    QCOMPARE(log.errorText(), QStringLiteral("под этим именем уже есть ссылка на другое место"));
    QVERIFY(!log.flush());
    QCOMPARE(treeOf(outside.path()), outsideBefore);
    if (target == u"file")
        QCOMPARE(readFile(victim), victimBytes);
    QVERIFY(QFileInfo(pathOf(name)).isSymLink());
    QCOMPARE(treeOf(dir()), QStringList { name });
}

// A second name of a file elsewhere (a hard link) is an earlier log to keep,
// never a file to write into.
void TestTestLog::hardLinkKeepsTheOtherFile()
{
    QTemporaryDir outside(QDir(dir()).filePath(QStringLiteral("../outside-XXXXXX")));
    QVERIFY(outside.isValid());
    const QString victim = outside.filePath(QStringLiteral("victim"));
    const QByteArray victimBytes = "someone else's file\r\n";
    {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(victimBytes);
    }
    const QString name = logname::fileNameFor(u"Гость");
    if (!makeHardLink(victim, pathOf(name)))
        QSKIP("the temporary folder's file system has no hard links");

    TestLog log;
    QVERIFY2(log.create(name), qPrintable(log.errorText()));
    writeFullRun(log, QStringLiteral("Гость"));
    QVERIFY(log.close());
    QCOMPARE(readFile(victim), victimBytes);
    QCOMPARE(readFile(pathOf(QStringLiteral("Гость.1.log"))), victimBytes);
    QVERIFY(readFile(pathOf(name)).startsWith(logBytes({ QStringLiteral("Тестируемый(ая): Гость") })));
}

// Whatever plain file stands under the log's name, of any size and whoever
// made it, keeps its bytes under the first kept name, and the log is a new
// file of the tester's own, with the usual permissions. A neighbour's empty
// file, writable by all in a shared folder, must never become the log.
void TestTestLog::plantedFileIsMovedAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("otherOwner"); // made by another user (needs root to arrange)
    // clang-format off
    QTest::newRow("empty file") << QByteArray() << false << false;
    QTest::newRow("an earlier run") << QByteArray("Тестируемый(ая): Иван\r\n") << false << false;
    QTest::newRow("empty, read-only") << QByteArray() << true << false;
    QTest::newRow("empty, another user's, writable by all") << QByteArray() << false << true;
    // clang-format on
}

void TestTestLog::plantedFileIsMovedAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readOnly);
    QFETCH(bool, otherOwner);
    const QString name = logname::fileNameFor(u"Иван");
    writeFileBytes(pathOf(name), bytes);
    QVERIFY(QFile::setPermissions(pathOf(name),
        readOnly ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                 : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                | QFile::ReadOther | QFile::WriteOther));
    if (otherOwner) {
#ifdef Q_OS_WIN
        QSKIP("a file of another user cannot be made without administrator rights");
#else
        if (::chown(QFile::encodeName(pathOf(name)).constData(), 65534, 65534) != 0)
            QSKIP("only root can make a file of another user");
#endif
    }
    const QByteArray planted = fileIdentity(pathOf(name));
    QVERIFY(!planted.isEmpty());

    TestLog log;
    QVERIFY2(log.create(name), qPrintable(log.errorText()));
    QCOMPARE(log.keptAs(), QStringLiteral("Иван.1.log"));
    writeFullRun(log, QStringLiteral("Иван"));
    QVERIFY(log.close());

    QCOMPARE(fileIdentity(pathOf(QStringLiteral("Иван.1.log"))), planted);
    QCOMPARE(readFile(pathOf(QStringLiteral("Иван.1.log"))), bytes);
    QVERIFY(fileIdentity(pathOf(name)) != planted);
    QVERIFY(readFile(pathOf(name)).startsWith(logBytes({ QStringLiteral("Тестируемый(ая): Иван") })));
#ifndef Q_OS_WIN
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st { };
    QCOMPARE(::lstat(QFile::encodeName(pathOf(name)).constData(), &st), 0);
    QCOMPARE(st.st_uid, ::geteuid());
    QCOMPARE(st.st_nlink, nlink_t(1));
    QCOMPARE(st.st_mode & 07777, 0666 & ~mask);
#endif
}

// A neighbour races the start, over and over while 500 runs start: puts a
// thing under the log's name, and takes it away again. An empty file
// outside the folder, linked in, never receives a byte; a start either
// makes its log or names what is really there, never a reason that only a
// moment's state gave ("папка не найдена" for an earlier log that vanished).
void TestTestLog::raceUnderTheName_data()
{
    QTest::addColumn<QString>("thing"); // what the neighbour puts under the name
    QTest::addColumn<QString>("alsoTrue"); // a reason that may be true for a moment
    // clang-format off
    QTest::newRow("hard link to a file outside") << "hard link" << "";
    QTest::newRow("an earlier log that comes and goes") << "earlier log" << "";
    QTest::newRow("a named pipe that comes and goes") << "pipe" << "под этим именем уже есть именованный канал, а не обычный файл";
    // clang-format on
}

void TestTestLog::raceUnderTheName()
{
    QFETCH(QString, thing);
    QFETCH(QString, alsoTrue);
#ifdef Q_OS_WIN
    if (thing == u"pipe")
        QSKIP("Windows keeps named pipes in \\\\.\\pipe\\, never under a name in a folder");
#endif
    QTemporaryDir outside(QDir(dir()).filePath(QStringLiteral("../outside-XXXXXX")));
    QVERIFY(outside.isValid());
    const QString victim = outside.filePath(QStringLiteral("victim"));
    writeFileBytes(victim, {});
    const QString name = logname::fileNameFor(u"Иван");
    if (!makeHardLink(victim, pathOf(QStringLiteral("probe"))))
        QSKIP("the temporary folder's file system has no hard links");
    QVERIFY(QFile::remove(pathOf(QStringLiteral("probe"))));

    std::atomic<bool> stop { false };
    std::atomic<long> swaps { 0 };
    std::thread neighbour([&] {
        const auto staging = fsPath(pathOf(QStringLiteral("staging")));
        const auto named = fsPath(pathOf(name));
        std::error_code ignored;
        for (long i = 0; i < 20'000'000 && !stop; ++i) {
            if (thing == u"hard link") {
                std::filesystem::create_hard_link(fsPath(victim), staging, ignored);
                std::filesystem::rename(staging, named, ignored);
            } else if (thing == u"earlier log") {
                writeFileBytes(pathOf(QStringLiteral("staging")), "earlier run\r\n");
                std::filesystem::rename(staging, named, ignored);
            } else {
#ifndef Q_OS_WIN
                ::mkfifo(QFile::encodeName(pathOf(name)).constData(), 0666);
#endif
            }
            std::filesystem::remove(named, ignored);
            ++swaps;
        }
    });
    struct Join {
        std::atomic<bool> &stop;
        std::thread &thread;
        ~Join()
        {
            stop = true;
            thread.join();
        }
    } join { stop, neighbour };

    int made = 0;
    for (int start = 0; start < 500; ++start) {
        TestLog log;
        if (log.create(name)) {
            ++made;
            log.writeHeader(u"Иван");
            log.writeResults({});
            QVERIFY(log.close());
        } else if (log.errorText() != alsoTrue) {
            QCOMPARE(log.errorText(), QStringLiteral("под этим именем раз за разом появляется другой файл"));
        }
        QCOMPARE(QFileInfo(victim).size(), 0);
    }
    stop = true;
    qInfo("%d of 500 starts made their log; the neighbour swapped %ld times", made, long(swaps));
    QVERIFY(swaps > 0);
    QVERIFY(made > 0);
    QCOMPARE(readFile(victim), QByteArray());
    QCOMPARE(treeOf(outside.path()), QStringList { QStringLiteral("victim") });
}

namespace {

// "Гость.first.log" to "Гость.last.log", without `except`.
QStringList keptLogs(int first, int last, QList<int> except = {})
{
    QStringList names;
    for (int n = first; n <= last; ++n) {
        if (!except.contains(n))
            names << QStringLiteral("Гость.%1.log").arg(n);
    }
    return names;
}

} // namespace

// The number after the kept ones, found by looking at single names, never
// by reading the folder: logs kept without a gap are followed by the next
// number whatever their count, a gap far below the last one is not filled,
// anything at all under a kept name holds its number (where a look that
// followed links or saw only files would go wrong), and names that only
// look alike hold none.
void TestTestLog::keptUnderTheNumberAfterTheKeptOnes_data()
{
    // A trailing "/" makes a folder, "@" a link to nowhere, "|" a named pipe.
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QString>("kept");
    // clang-format off
    QTest::newRow("none kept yet") << QStringList() << "Гость.1.log";
    QTest::newRow("one kept") << QStringList { "Гость.1.log" } << "Гость.2.log";
    QTest::newRow("a gap") << QStringList { "Гость.1.log", "Гость.2.log", "Гость.4.log" } << "Гость.5.log";
    QTest::newRow("a folder holds its number") << QStringList { "Гость.1.log", "Гость.2.log/" } << "Гость.3.log";
    QTest::newRow("leading zero is no number") << QStringList { "Гость.1.log", "Гость.02.log" } << "Гость.2.log";
    QTest::newRow("other names") << QStringList { "Гость.1.log", "Гостья.2.log", "Гость.2.logx", "Гость.2" } << "Гость.2.log";
    QTest::newRow("many kept") << QStringList { "Гость.1.log", "Гость.2.log", "Гость.3.log", "Гость.5.log", "Гость.99999.log" } << "Гость.4.log";
    QTest::newRow("a gap far below the last") << keptLogs(1, 40, { 6 }) << "Гость.41.log";
    QTest::newRow("gaps between the looked-at numbers") << keptLogs(1, 40, { 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 17, 20, 30 }) << "Гость.41.log";
    QTest::newRow("the last kept far above") << QStringList { "Гость.1.log", "Гость.2.log", "Гость.3.log", "Гость.4.log", "Гость.50000.log" } << "Гость.5.log";
    QTest::newRow("a folder under a looked-at number") << keptLogs(1, 3) + QStringList { "Гость.4.log/", "Гость.6.log" } << "Гость.7.log";
    QTest::newRow("a link to nowhere under a looked-at number") << keptLogs(1, 3) + QStringList { "Гость.4.log@", "Гость.6.log" } << "Гость.7.log";
    QTest::newRow("a named pipe under a looked-at number") << keptLogs(1, 3) + QStringList { "Гость.4.log|", "Гость.6.log" } << "Гость.7.log";
    // MaxKept taken, and every number looked at on the way up: the folder is
    // read for the gap.
    QTest::newRow("the highest number taken, gaps below")
        << QStringList { "Гость.1.log", "Гость.2.log", "Гость.4.log", "Гость.8.log", "Гость.16.log", "Гость.32.log",
               "Гость.64.log", "Гость.128.log", "Гость.256.log", "Гость.512.log", "Гость.1024.log", "Гость.2048.log",
               "Гость.4096.log", "Гость.8192.log", "Гость.16384.log", "Гость.32768.log", "Гость.65536.log", "Гость.100000.log" }
        << "Гость.3.log";
    // clang-format on
    // Without a gap, at and around the powers of two where the looks turn
    // from doubling to halving.
    for (const int count : { 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 63, 64, 65, 1023, 1024, 1025 })
        QTest::addRow("%d kept without a gap", count)
            << keptLogs(1, count) << QStringLiteral("Гость.%1.log").arg(count + 1);
}

void TestTestLog::keptUnderTheNumberAfterTheKeptOnes()
{
    QFETCH(QStringList, planted);
    QFETCH(QString, kept);
    for (const QString &entry : planted) {
        if (entry.endsWith(u'/')) {
            QVERIFY(QDir(dir()).mkdir(entry.chopped(1)));
        } else if (entry.endsWith(u'@')) {
            if (!makeSymbolicLink(pathOf(QStringLiteral("nowhere")), pathOf(entry.chopped(1))))
                QSKIP("this system does not let the test make a symbolic link");
        } else if (entry.endsWith(u'|')) {
#ifdef Q_OS_WIN
            QSKIP("Windows keeps named pipes in \\\\.\\pipe\\, never under a name in a folder");
#else
            QCOMPARE(::mkfifo(QFile::encodeName(pathOf(entry.chopped(1))).constData(), 0644), 0);
#endif
        } else {
            writeFileBytes(pathOf(entry), entry.toUtf8());
        }
    }
    const QString name = logname::fileNameFor(u"Гость");
    writeFileBytes(pathOf(name), "earlier run\r\n");
    TestLog log;
    QVERIFY2(log.create(name), qPrintable(log.errorText()));
    QCOMPARE(log.keptAs(), kept);
    QVERIFY(log.close());
    QCOMPARE(readFile(pathOf(kept)), QByteArray("earlier run\r\n"));
    for (const QString &entry : planted) {
        if (entry.endsWith(u'/'))
            QVERIFY(QFileInfo(pathOf(entry.chopped(1))).isDir());
        else if (entry.endsWith(u'@'))
            QVERIFY(QFileInfo(pathOf(entry.chopped(1))).isSymLink());
        else if (!entry.endsWith(u'|'))
            QCOMPARE(readFile(pathOf(entry)), entry.toUtf8());
    }
}

// Every number an earlier log could be kept under is taken: the run does
// not start, says so in Russian, and the earlier log stays where it is.
// Once a number is free again, the next run keeps it there.
void TestTestLog::noNumberLeft()
{
#ifdef Q_OS_WIN
    QSKIP("making 100,000 files takes longer than a test may under Wine; the numbering is the same code as "
          "here");
#endif
    const QString name = logname::fileNameFor(u"Гость");
    for (unsigned n = 1; n <= logfile::MaxKept; ++n) {
        const std::string kept = logfile::keptName(name.toStdString(), n);
#ifdef Q_OS_WIN
        QFile f(QString::fromStdString(kept));
        QVERIFY(f.open(QIODevice::WriteOnly));
#else
        const int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd != -1);
        ::close(fd);
#endif
    }
    writeFileBytes(pathOf(name), "earlier run\r\n");
    TestLog log;
    QVERIFY(!log.create(name));
    QCOMPARE(log.errorText(),
        QStringLiteral(
            "прежний протокол под этим именем некуда сохранить: заняты все номера от 1 до 100000"));
    QCOMPARE(readFile(pathOf(name)), QByteArray("earlier run\r\n"));
    QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("Гость.100001.log"))));

    // One gap far below: found by the one reading of the folder that the
    // start makes only now that the highest number is taken.
    QVERIFY(QFile::remove(pathOf(QStringLiteral("Гость.7.log"))));
    {
        TestLog log;
        QVERIFY2(log.create(name), qPrintable(log.errorText()));
        QCOMPARE(log.keptAs(), QStringLiteral("Гость.7.log"));
        QVERIFY(log.close());
    }
    QCOMPARE(readFile(pathOf(QStringLiteral("Гость.7.log"))), QByteArray("earlier run\r\n"));

    // Only the highest number free: the last look on the way up, cut down to
    // it, finds it.
    QVERIFY(QFile::remove(pathOf(QStringLiteral("Гость.100000.log"))));
    const QByteArray second = readFile(pathOf(name));
    {
        TestLog log;
        QVERIFY2(log.create(name), qPrintable(log.errorText()));
        QCOMPARE(log.keptAs(), QStringLiteral("Гость.100000.log"));
        QVERIFY(log.close());
    }
    QCOMPARE(readFile(pathOf(QStringLiteral("Гость.100000.log"))), second);
    QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("Гость.100001.log"))));
}

// Every error that making, locking, moving aside, writing, syncing or
// cutting back the log, or reading a folder of logs, can give has words of
// the program's own, with no English in them.
void TestTestLog::everyErrorHasRussianWords_data()
{
    QTest::addColumn<int>("code");
#ifdef Q_OS_WIN
    const std::initializer_list<std::pair<const char *, int>> codes = { { "SHARING_VIOLATION", 32 },
        { "LOCK_VIOLATION", 33 }, { "ACCESS_DENIED", 5 }, { "PRIVILEGE_NOT_HELD", 1314 },
        { "DISK_FULL", 112 }, { "HANDLE_DISK_FULL", 39 }, { "DISK_QUOTA_EXCEEDED", 1295 },
        { "WRITE_PROTECT", 19 }, { "PATH_NOT_FOUND", 3 }, { "FILE_NOT_FOUND", 2 }, { "INVALID_NAME", 123 },
        { "FILENAME_EXCED_RANGE", 206 }, { "FILE_TOO_LARGE", 223 }, { "TOO_MANY_OPEN_FILES", 4 },
        { "NOT_ENOUGH_MEMORY", 8 }, { "NO_SYSTEM_RESOURCES", 1450 }, { "CRC", 23 }, { "IO_DEVICE", 1117 },
        { "GEN_FAILURE", 31 }, { "NOT_READY", 21 }, { "WRITE_FAULT", 29 }, { "USER_MAPPED_FILE", 1224 },
        { "DELETE_PENDING", 303 }, { "FILE_CORRUPT", 1392 }, { "DISK_CORRUPT", 1393 },
        { "NETNAME_DELETED", 64 }, { "BAD_NETPATH", 53 }, { "UNEXP_NET_ERR", 59 }, { "DEV_NOT_EXIST", 55 },
        { "NOT_SUPPORTED", 50 }, { "INVALID_FUNCTION", 1 }, { "NOT_SAME_DEVICE", 17 }, { "FILE_EXISTS", 80 },
        { "ALREADY_EXISTS", 183 }, { "INVALID_HANDLE", 6 }, { "INVALID_PARAMETER", 87 },
        { "OPERATION_ABORTED", 995 } };
#else
    const std::initializer_list<std::pair<const char *, int>> codes = { { "EACCES", EACCES },
        { "EPERM", EPERM }, { "EBUSY", EBUSY }, { "EDQUOT", EDQUOT }, { "EEXIST", EEXIST },
        { "EFAULT", EFAULT }, { "EFBIG", EFBIG }, { "EINTR", EINTR }, { "EINVAL", EINVAL },
        { "EISDIR", EISDIR }, { "ELOOP", ELOOP }, { "EMFILE", EMFILE }, { "ENAMETOOLONG", ENAMETOOLONG },
        { "ENFILE", ENFILE }, { "ENODEV", ENODEV }, { "ENOENT", ENOENT }, { "ENOMEM", ENOMEM },
        { "ENOSPC", ENOSPC }, { "ENOTDIR", ENOTDIR }, { "ENXIO", ENXIO }, { "EOPNOTSUPP", EOPNOTSUPP },
        { "EOVERFLOW", EOVERFLOW }, { "EROFS", EROFS }, { "ETXTBSY", ETXTBSY },
        { "EWOULDBLOCK", EWOULDBLOCK }, { "EBADF", EBADF }, { "ENOLCK", ENOLCK }, { "EMLINK", EMLINK },
        { "ENOTEMPTY", ENOTEMPTY }, { "EXDEV", EXDEV }, { "ENOSYS", ENOSYS }, { "EIO", EIO },
        { "EPIPE", EPIPE }, { "ESPIPE", ESPIPE }, { "EDESTADDRREQ", EDESTADDRREQ }, { "ESTALE", ESTALE },
        { "ETIMEDOUT", ETIMEDOUT }, { "ENOTCONN", ENOTCONN }, { "ENOBUFS", ENOBUFS },
#ifdef EUCLEAN
        { "EUCLEAN", EUCLEAN },
#endif
#ifdef EREMOTEIO
        { "EREMOTEIO", EREMOTEIO },
#endif
        { "EILSEQ", EILSEQ } };
#endif
    for (const auto &[label, code] : codes)
        QTest::newRow(label) << code;
}

void TestTestLog::everyErrorHasRussianWords()
{
    QFETCH(int, code);
    // The same table serves the run and the summary, reading or writing.
    for (const logfile::Where where :
        { logfile::Where::Writing, logfile::Where::ReadingFolder, logfile::Where::ReadingFile }) {
        const QString reason = logfile::reasonFor(logfile::System::errorFor(code), where);
        QVERIFY2(!reason.startsWith(u"ошибка системы"), qPrintable(reason));
        QVERIFY2(!hasLatinLetter(reason), qPrintable(reason));
    }
}

// An error the program has no words for is named by its number; the
// system's words follow only where they are Russian, read in the code page
// they come in (here under C.UTF-8, where the system speaks English, and
// in a child under ru_RU.CP1251, where it speaks Russian in code page 1251).
void TestTestLog::otherErrorsInTheLocalesWords()
{
#ifdef Q_OS_WIN
    // ERROR_BAD_UNIT: the system's words are English under Wine.
    const QString reason = logfile::reasonFor(logfile::System::errorFor(20), logfile::Where::Writing);
    QVERIFY2(reason.startsWith(u"ошибка системы номер 20"), qPrintable(reason));
    QVERIFY2(!hasLatinLetter(reason), qPrintable(reason));
#else
    QCOMPARE(logfile::reasonFor(logfile::System::errorFor(ENOMSG), logfile::Where::Writing),
        QStringLiteral("ошибка системы номер %1").arg(ENOMSG));

    QTemporaryDir locales;
    QVERIFY(locales.isValid());
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
        { QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"), QStringLiteral("CP1251"),
            locales.filePath(QStringLiteral("ru_RU.CP1251")) });
    if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit
        || !QFileInfo(locales.filePath(QStringLiteral("ru_RU.CP1251"))).isDir())
        QSKIP("this system cannot make the ru_RU.CP1251 locale (localedef and the locales package)");

    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(ends[0]);
        ::setenv("LOCPATH", QFile::encodeName(locales.path()).constData(), 1);
        ::unsetenv("LANGUAGE");
        if (!std::setlocale(LC_ALL, "ru_RU.CP1251"))
            ::_exit(2);
        const QByteArray text
            = logfile::reasonFor(logfile::System::errorFor(ENOMSG), logfile::Where::Writing).toUtf8();
        ::_exit(::write(ends[1], text.constData(), std::size_t(text.size())) == text.size() ? 0 : 3);
    }
    ::close(ends[1]);
    QByteArray got;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, n);
    ::close(ends[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    const QString reason = QString::fromUtf8(got);
    const QString own = QStringLiteral("ошибка системы номер %1: ").arg(ENOMSG);
    if (reason == own.chopped(2))
        QSKIP("the system has no Russian words for its errors (the libc-l10n package)");
    QVERIFY2(reason.startsWith(own), qPrintable(reason));
    QVERIFY2(!reason.contains(QChar::ReplacementCharacter) && !hasLatinLetter(reason), qPrintable(reason));
    const QString words = reason.mid(own.size());
    QVERIFY2(!words.isEmpty()
            && std::all_of(words.begin(), words.end(),
                [](QChar c) {
                    return c.isSpace() || c.isPunct() || (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я')
                        || c == u'ё';
                }),
        qPrintable(reason));
#endif
}

// The process has no descriptor left, or too few for the start and the
// next window: the log is refused as "too many files", nothing is made,
// and the spare descriptors are handed back, so that the box that says so
// can be shown. In a child, whose limit the test lowers.
void TestTestLog::noDescriptorLeft_data()
{
    QTest::addColumn<int>("free"); // descriptors free below the limit
    QTest::addColumn<bool>("starts");
    // clang-format off
    QTest::newRow("none free") << 0 << false;
    QTest::newRow("one free") << 1 << false;
    QTest::newRow("three free") << 3 << false;
    QTest::newRow("enough free") << 8 << true;
    // clang-format on
}

void TestTestLog::noDescriptorLeft()
{
#ifdef Q_OS_WIN
    // Windows counts out no handles to a process, so none can be used up
    // here; the spare ones are held and handed back all the same.
    QCOMPARE(logfile::keepSpareDescriptors(), logfile::SpareDescriptors);
    logfile::releaseSpareDescriptors();
    QCOMPARE(logfile::keepSpareDescriptors(), logfile::SpareDescriptors);
#else
    QFETCH(int, free);
    QFETCH(bool, starts);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (logfile::keepSpareDescriptors() != logfile::SpareDescriptors)
            ::_exit(10);
        // The limit counts descriptor numbers: the gaps below the highest
        // open one are filled first, so that exactly `free` remain.
        int highest = 0;
        for (int fd = 0; fd < 4096; ++fd) {
            if (::fcntl(fd, F_GETFD) != -1)
                highest = fd;
        }
        for (int fd = 0; fd < highest; ++fd) {
            if (::fcntl(fd, F_GETFD) == -1 && ::open("/dev/null", O_RDONLY) == -1)
                ::_exit(16);
        }
        rlimit low {};
        getrlimit(RLIMIT_NOFILE, &low);
        low.rlim_cur = rlim_t(highest + 1 + free);
        if (setrlimit(RLIMIT_NOFILE, &low) != 0)
            ::_exit(11);
        TestLog log;
        const bool made = log.create(QStringLiteral("Гость.log"));
        if (made != starts)
            ::_exit(12);
        if (made)
            ::_exit(log.close() ? 0 : 13);
        if (log.errorText() != u"открыто слишком много файлов"
            || QFileInfo::exists(QStringLiteral("Гость.log")))
            ::_exit(14);
        // Handed back: the box has descriptors again.
        for (int i = 0; i < logfile::SpareDescriptors; ++i) {
            if (::open("/dev/null", O_RDONLY) == -1)
                ::_exit(15);
        }
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(QFileInfo::exists(pathOf(QStringLiteral("Гость.log"))), starts);
#endif
}

// A named pipe under the log's name: refused at once, with or without a
// reader, and the reader gets nothing. The attempt runs in a child process
// so that an open that waits shows as a failure, not as a test that hangs.
void TestTestLog::namedPipeIsRefused_data()
{
    QTest::addColumn<bool>("reader");
    QTest::newRow("nobody reading") << false;
    QTest::newRow("a reader waiting") << true;
}

void TestTestLog::namedPipeIsRefused()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps named pipes in \\\\.\\pipe\\, never under a name in a folder");
#else
    QFETCH(bool, reader);
    const QString name = logname::fileNameFor(u"Гость");
    QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0666), 0);
    int readEnd = -1;
    if (reader)
        readEnd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        TestLog log;
        const bool made = log.create(name);
        log.writeHeader(u"Гость");
        log.flush();
        ::_exit(!made && log.errorText() == u"под этим именем уже есть именованный канал, а не обычный файл"
                ? 0
                : 1);
    }
    int status = 0;
    QElapsedTimer clock;
    clock.start();
    while (::waitpid(child, &status, WNOHANG) == 0 && clock.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (clock.elapsed() >= 20000) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        QFAIL("creating the log waits on the named pipe");
    }
    QVERIFY2(WIFEXITED(status), "the child died of a signal");
    QCOMPARE(WEXITSTATUS(status), 0);
    if (reader) {
        char byte = 0;
        QCOMPARE(::read(readEnd, &byte, 1), ssize_t(0));
        ::close(readEnd);
    }
    QCOMPARE(treeOf(dir()), QStringList { name });
#endif
}

// The folder the program runs in has been deleted: nothing is made
// anywhere, and there is no path to name.
void TestTestLog::deletedFolder()
{
#ifdef Q_OS_WIN
    QSKIP("Windows does not let a folder be deleted while a program runs in it");
#else
    QVERIFY(QDir(dir()).mkdir(QStringLiteral("gone")));
    QVERIFY(QDir::setCurrent(pathOf(QStringLiteral("gone"))));
    QVERIFY(QDir(dir()).rmdir(QStringLiteral("gone")));
    QVERIFY(QDir::currentPath().isEmpty());

    const bool atRootBefore = QFileInfo::exists(QStringLiteral("/Гость.log"));
    TestLog log;
    QVERIFY(!log.create(QStringLiteral("Гость.log")));
    QCOMPARE(log.errorText(), QStringLiteral("папка удалена или недоступна"));
    QVERIFY(log.filePath().isEmpty());
    QCOMPARE(log.fileName(), QStringLiteral("Гость.log"));
    QCOMPARE(QFileInfo::exists(QStringLiteral("/Гость.log")), atRootBefore);
    QCOMPARE(treeOf(dir()), QStringList());
#endif
}

// A folder whose path nearly fills what the system allows still takes the
// longest name: the log is opened by its name, not by a path.
void TestTestLog::deepFolder()
{
#ifdef Q_OS_WIN
    QSKIP("Windows limits a path to 260 characters; the test needs one of 4,050 bytes");
#else
    QByteArray path = QFile::encodeName(QDir::currentPath());
    QList<QByteArray> parts;
    // Taken down again level by level: the whole path is too long for the
    // temporary folder's own clean-up.
    struct TakeDown {
        QList<QByteArray> &parts;
        QString fileName;
        ~TakeDown()
        {
            QFile::remove(fileName);
            while (!parts.isEmpty()) {
                if (::chdir("..") != 0 || ::rmdir(parts.takeLast().constData()) != 0)
                    break;
            }
        }
    } takeDown { parts, {} };
    while (path.size() < 4050) {
        const QByteArray part(std::min<qsizetype>(200, 4050 - path.size() - 1), 'd');
        QCOMPARE(::mkdir(part.constData(), 0755), 0);
        QCOMPARE(::chdir(part.constData()), 0);
        parts << part;
        path += '/' + part;
    }
    QCOMPARE(path.size(), 4050);
    const QString name = QString(logname::MaxNameLength, u'Ж');
    const QString fileName = logname::fileNameFor(name);
    takeDown.fileName = fileName;
    TestLog log;
    QVERIFY2(log.create(fileName), qPrintable(log.errorText()));
    log.writeHeader(name);
    QVERIFY(log.close());
    QFile written(fileName);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith(logBytes({ QStringLiteral("Тестируемый(ая): ") + name })));
#endif
}

// A second copy of the program (a real second process) holds the log: this
// one is refused and changes nothing, on every system.
void TestTestLog::secondCopyIsRefused()
{
    const QString name = logname::fileNameFor(u"Гость");
    QProcess holder;
    holder.setWorkingDirectory(dir());
    holder.start(QCoreApplication::applicationFilePath(), { logholder::holdLogFlag(), name });
    QVERIFY(holder.waitForStarted());
    QVERIFY(logholder::waitUntilHolding(holder));
    const QByteArray held = readFile(pathOf(name));
    QVERIFY(held.startsWith(logBytes({ QStringLiteral("Тестируемый(ая): Держатель") })));

    TestLog log;
    QVERIFY(!log.create(name));
    QVERIFY(log.lockedByOther());
    QCOMPARE(log.errorText(), QStringLiteral("его сейчас пишет другая копия программы"));
    QCOMPARE(readFile(pathOf(name)), held);
    QCOMPARE(treeOf(dir()), QStringList { name });

    holder.write("done\n");
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitCode(), 0);
    const QByteArray finished = readFile(pathOf(name));
    QVERIFY(finished.size() > held.size());

    // Once the other copy is done, the log is free again, and its run is kept.
    QVERIFY2(log.create(name), qPrintable(log.errorText()));
    QVERIFY(log.close());
    QCOMPARE(readFile(pathOf(QStringLiteral("Гость.1.log"))), finished);
}

// After a failed write the file is cut back to its last whole flushed line,
// through the file's own functions, on every system.
void TestTestLog::truncateKeepsWholeLines()
{
    logfile::Error error;
    logfile::File file = logfile::File::openNew("cut.log", error);
    QVERIFY(file.isOpen());
    QVERIFY(file.write("one\r\n", 5, error));
    QVERIFY(file.sync(error));
    QVERIFY(file.write("two\r\nthr", 8, error));
    QVERIFY(file.truncate(5, error));
    QVERIFY(file.write("four\r\n", 6, error));
    QVERIFY(file.sync(error));
    QVERIFY(file.close(error));
    QCOMPARE(readFile(pathOf(QStringLiteral("cut.log"))), QByteArray("one\r\nfour\r\n"));
}

// A file size limit (a disk that fills up) in a child process whose SIGXFSZ
// does what it does by default, end the process: the log must turn it into
// an error, tell it once, cut the file back to whole lines and write nothing
// more.
void TestTestLog::fileSizeLimit()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no per-process file size limit (and no SIGXFSZ)");
#else
    const QByteArray header
        = logBytes({ QStringLiteral("Тестируемый(ая): Гость"), QStringLiteral("Баллы по вопросам:") });
    const qint64 limit = header.size() + 200;
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = rlim_t(limit);
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            ::_exit(10);
        TestLog log;
        if (!log.create(QStringLiteral("limit.log")))
            ::_exit(11);
        writeFullRun(log, QStringLiteral("Гость"));
        if (log.close() || log.errorText() != u"файл стал слишком большим")
            ::_exit(12);
        // The signals stay ignored for the rest of the program: a pipe
        // without a reader answers with an error too.
        int ends[2];
        if (::pipe(ends) != 0)
            ::_exit(13);
        ::close(ends[0]);
        ::_exit(::write(ends[1], "x", 1) == -1 && errno == EPIPE ? 0 : 14);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
    QCOMPARE(WEXITSTATUS(status), 0);

    const QByteArray bytes = readFile(pathOf(QStringLiteral("limit.log")));
    QVERIFY(bytes.size() <= limit);
    QVERIFY(bytes.startsWith(header));
    QVERIFY(bytes.endsWith("\r\n"));
    // Exactly the lines of the first questions, whole.
    TestLog whole;
    QVERIFY(whole.create(QStringLiteral("whole.log")));
    writeFullRun(whole, QStringLiteral("Гость"));
    QVERIFY(whole.close());
    const QByteArray full = readFile(pathOf(QStringLiteral("whole.log")));
    QVERIFY(full.startsWith(bytes));
    QVERIFY(full.mid(bytes.size()).startsWith(cp1251::encode(u"Вопрос ")));
#endif
}

// A file that stops growing part way (a file size limit stands in for a
// disk that fills up), then could grow again: after the failure the file is
// back at its last whole line, and not one more byte reaches it, neither
// from later lines nor from what was gathered when it failed.
void TestTestLog::nothingIsWrittenAfterAFailure()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no per-process file size limit");
#else
    rlimit original {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &original), 0);
    struct Restore {
        rlimit limit;
        ~Restore() { setrlimit(RLIMIT_FSIZE, &limit); }
    } restore { original };

    const QString path = pathOf(QStringLiteral("limit.log"));
    TestLog log;
    QVERIFY2(log.create(QStringLiteral("limit.log")), qPrintable(log.errorText()));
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
    QVERIFY(!log.isOpen());
    QCOMPARE(log.errorText(), QStringLiteral("файл стал слишком большим"));

    QCOMPARE(setrlimit(RLIMIT_FSIZE, &original), 0);
    log.writeQuestion(2);
    log.writeResults({});
    QVERIFY(!log.flush());
    QVERIFY(!log.close());
    QCOMPARE(readFile(path), header);
#endif
}

void TestTestLog::fileNameFor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("Cyrillic name") << "Гость" << "Гость.log";
    QTest::newRow("full name with blanks and Ё") << "Анна-Мария Ёлкина" << "Анна-Мария Ёлкина.log";
    QTest::newRow("punctuation of the code page") << "«Эльф» — №1, (гость)" << "«Эльф» — №1, (гость).log";
    QTest::newRow("empty") << "" << ".log";
    QTest::newRow("dot") << "." << "..log";
    QTest::newRow("dot dot") << ".." << "...log";
    QTest::newRow("up and out") << "../x" << ".._x.log";
    QTest::newRow("absolute path") << "/etc/passwd" << "_etc_passwd.log";
    QTest::newRow("backslash") << "a\\b" << "a_b.log";
    QTest::newRow("drive") << "C:x" << "C_x.log";
    QTest::newRow("resource path") << ":res" << "_res.log";
    QTest::newRow("Windows forbidden") << "x?y*" << "x_y_.log";
    QTest::newRow("more Windows forbidden") << "<>|\"" << "____.log";
    QTest::newRow("tab") << "a\tb" << "a_b.log";
    QTest::newRow("line break") << "a\r\nb" << "a__b.log";
    QTest::newRow("embedded zero") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "a_b.log";
    QTest::newRow("C1 control of the code page") << "a\u0098b" << "a_b.log";
    QTest::newRow("soft hyphen") << "a\u00ADb" << "a_b.log";
    QTest::newRow("zero width space") << "a\u200Bb" << "a_b.log";
    QTest::newRow("right-to-left override") << "abc\u202Etxt.exe" << "abc_txt.exe.log";
    QTest::newRow("word joiner and BOM") << QStringLiteral("\uFEFFa\u2060b") << "_a_b.log";
    QTest::newRow("line separator") << "a\u2028b" << "a_b.log";
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << "a_b.log";
    QTest::newRow("emoji is kept whole") << "a\U0001F600" << "a\U0001F600.log";

    QTest::newRow("CON") << "CON" << "_CON.log";
    QTest::newRow("con") << "con" << "_con.log";
    QTest::newRow("Con.") << "Con." << "_Con..log";
    QTest::newRow("CON and blanks") << "CON  " << "_CON  .log";
    QTest::newRow("NUL.txt") << "NUL.txt" << "_NUL.txt.log";
    QTest::newRow("aux, blank, extension") << "aux .txt" << "_aux .txt.log";
    QTest::newRow("PRN with two extensions") << "prn.tar.gz" << "_prn.tar.gz.log";
    QTest::newRow("LPT9") << "LPT9" << "_LPT9.log";
    QTest::newRow("COM0") << "COM0" << "_COM0.log";
    QTest::newRow("COM superscript one") << "COM¹" << "_COM¹.log";
    QTest::newRow("lpt superscript three") << "lpt³" << "_lpt³.log";
    QTest::newRow("CLOCK$") << "CLOCK$" << "_CLOCK$.log";
    QTest::newRow("CONIN$") << "CONIN$" << "_CONIN$.log";
    QTest::newRow("conout$") << "conout$" << "_conout$.log";
    QTest::newRow("device after a colon") << "CON:" << "CON_.log";

    QTest::newRow("COM10 is no device") << "COM10" << "COM10.log";
    QTest::newRow("COM with a letter") << "COMA" << "COMA.log";
    QTest::newRow("CONSOLE") << "CONSOLE" << "CONSOLE.log";
    QTest::newRow("LPT alone") << "LPT" << "LPT.log";
    QTest::newRow("device after a dot") << "x.CON" << "x.CON.log";
    QTest::newRow("blank before device") << " CON" << " CON.log";
    QTest::newRow("already prefixed") << "_CON" << "_CON.log";
    QTest::newRow("Cyrillic look-alike of COM1") << "СОМ1" << "СОМ1.log";
    // clang-format on
}

void TestTestLog::fileNameFor()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);

    const QString got = logname::fileNameFor(name);
    QCOMPARE(got, expected);
    QVERIFY(!got.contains(u'/'));
    QVERIFY(!got.contains(u'\\'));
    QCOMPARE(logname::fileNameFor(QStringView(got).chopped(4)), got);

    // The log really is made as one plain file in the directory.
    TestLog log;
    QVERIFY2(log.create(got), qPrintable(log.errorText()));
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

    // clang-format off
    QTest::newRow("plain name") << "Гость" << "Гость";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("line break") << "Иван\r\nПетров" << "ИванПетров";
    QTest::newRow("lone line feed") << "Иван\n" << "Иван";
    QTest::newRow("tab") << "Иван\tПетров" << "ИванПетров";
    QTest::newRow("delete") << "a\u007Fb" << "ab";
    QTest::newRow("next line, C1") << "a\u0085b" << "ab";
    QTest::newRow("U+0098, in the code page but C1") << "a\u0098b" << "ab";
    QTest::newRow("CJK") << "Ли 李" << "Ли ";
    QTest::newRow("emoji") << "Гость\U0001F600!" << "Гость!";
    QTest::newRow("lone surrogate") << QStringLiteral("а") + QChar(0xDC00) << "а";
    QTest::newRow("Latin letter outside the code page") << "José" << "Jos";
    QTest::newRow("Ё and ё") << "Ёлка ёж" << "Ёлка ёж";
    QTest::newRow("blanks") << "  Анна  Мария " << "  Анна  Мария ";
    QTest::newRow("no-break space") << "Анна\u00A0Мария" << "Анна\u00A0Мария";
    QTest::newRow("punctuation of the code page") << "«Эльф» — №1 €" << "«Эльф» — №1 €";
    QTest::newRow("Ukrainian and Belarusian letters") << "Їжак Ґанок Ўсход" << "Їжак Ґанок Ўсход";
    // clang-format on
}

void TestTestLog::filterName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString got = logname::filterName(name);
    QCOMPARE(got, expected);
    QCOMPARE(logname::filterName(got), got);
}

void TestTestLog::cleanName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString emoji = QStringLiteral("\U0001F600");
    // clang-format off
    QTest::newRow("plain") << "Гость" << "Гость";
    QTest::newRow("decomposed Й") << QStringLiteral("И\u0306ван") << QStringLiteral("Йван");
    QTest::newRow("decomposed Ё") << QStringLiteral("Е\u0308лкина") << QStringLiteral("Ёлкина");
    QTest::newRow("decomposed é is outside the code page") << QStringLiteral("Jose\u0301") << "Jos";
    QTest::newRow("emoji first, then the name") << emoji.repeated(100) + QStringLiteral("Иван") << QStringLiteral("Иван");
    QTest::newRow("10,000 characters, emoji first") << emoji.repeated(2000) + QStringLiteral("Анна-Мария ") + QString(6000, u'ж') << QStringLiteral("Анна-Мария ") + QString(logname::MaxNameLength - 11, u'ж');
    QTest::newRow("cut to 59 characters") << QString(200, u'ж') << QString(59, u'ж');
    QTest::newRow("CR LF between words") << "Иван\r\nПетров" << "Иван Петров";
    QTest::newRow("tab between words") << "Иван\tПетров" << "Иван Петров";
    QTest::newRow("a run of breaks is one blank") << "Иван\r\n\r\n\tПетров" << "Иван Петров";
    QTest::newRow("line separator") << QStringLiteral("Иван\u2028Петров") << "Иван Петров";
    QTest::newRow("breaks at the ends go") << "\r\n\tИван\r\n" << "Иван";
    QTest::newRow("blanks stay") << "  Анна  Мария " << "  Анна  Мария ";
    QTest::newRow("other controls still go") << QStringLiteral("a\u0098b\u007Fc") << "abc";
    // clang-format on
}

void TestTestLog::cleanName()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString got = logname::cleanName(text);
    QCOMPARE(got, expected);
    QCOMPARE(logname::cleanName(got), got);
    QVERIFY(got.size() <= logname::MaxNameLength);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // arguments(), not argv: on Windows only it keeps a Cyrillic name.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == logholder::holdLogFlag())
        return logholder::holdLog(args[2]);
    TestTestLog tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_testlog.moc"
