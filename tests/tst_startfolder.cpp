// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder the program is started in and the warning a tester gets where
// the logs written there would be lost: inside the copy Explorer unpacks a
// zip into, or anywhere in the system's temporary folder.

#include "platform/startfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using startfolder::Kind;

// Registers Kind with Qt's meta-type system, which carries the values of the data tables' Kind
// columns from the _data() slots to QFETCH.
Q_DECLARE_METATYPE(startfolder::Kind)

class TestStartFolder : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: classify_data() fills a table, then classify() runs once
    // for each of its rows. Renaming one without the other breaks the pair.
    void classify_data();
    void classify();
    void warningsSayWhatIsLostAndWhatToDo();
    void workingFolderOfTheSystem_data();
    void workingFolderOfTheSystem();
};

void TestStartFolder::classify_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("temporary");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("archive");
    // Ends in a backslash, while the row for the temporary folder itself has none: the two must
    // still match.
    const QString temp = QStringLiteral("C:\\Users\\Тестер\\AppData\\Local\\Temp\\");
    // clang-format off
    QTest::newRow("Explorer's copy of the zip") << QStringLiteral("C:\\Users\\Тестер\\AppData\\Local\\Temp\\Temp1_kvarelin-1.2-win64.zip\\kvarelin-1.2") << temp << Kind::ZipCopy << QStringLiteral("kvarelin-1.2-win64.zip");
    // The prefix, the extension and the path match in any case, but the archive's name comes back
    // with its letters as they stood: "TEMP2_Кварелин.ZIP" gives "Кварелин.ZIP".
    QTest::newRow("its second copy, letters of another case") << QStringLiteral("c:\\users\\тестер\\appdata\\local\\temp\\TEMP2_Кварелин.ZIP") << temp << Kind::ZipCopy << QStringLiteral("Кварелин.ZIP");
    // D:\Tmp is not below temp, so the folder's name alone must make this a ZipCopy.
    QTest::newRow("a zip's copy with the temporary folder moved") << QStringLiteral("D:\\Tmp\\Temp1_kvarelin-1.2-win64.zip") << temp << Kind::ZipCopy << QStringLiteral("kvarelin-1.2-win64.zip");
    QTest::newRow("another archiver's copy") << QStringLiteral("C:\\Users\\Тестер\\AppData\\Local\\Temp\\7zO8A1C2F4E") << temp << Kind::Temporary << QString();
    QTest::newRow("the temporary folder itself") << QStringLiteral("C:\\Users\\Тестер\\AppData\\Local\\Temp") << temp << Kind::Temporary << QString();
    QTest::newRow("slashes, another case") << QStringLiteral("c:/users/ТЕСТЕР/AppData/Local/TEMP/x") << temp << Kind::Temporary << QString();
    QTest::newRow("unpacked into Documents") << QStringLiteral("C:\\Users\\Тестер\\Documents\\kvarelin-1.2") << temp << Kind::Kept << QString();
    // "Temporary" starts with the letters of "Temp", so a match has to end where a folder's name
    // ends; a bare prefix comparison would fail here.
    QTest::newRow("a folder whose name begins as the temporary's") << QStringLiteral("C:\\Users\\Тестер\\AppData\\Local\\Temporary") << temp << Kind::Kept << QString();
    QTest::newRow("above the temporary folder") << QStringLiteral("C:\\Users\\Тестер\\AppData") << temp << Kind::Kept << QString();
    // Starts with "Temp1_" but ends in ".zip.d": ".zip" has to be the end of the folder's name,
    // not just somewhere in it.
    QTest::newRow("a zip unpacked by hand into a folder so named") << QStringLiteral("D:\\Temp1_kvarelin.zip.d") << temp << Kind::Kept << QString();
    // The same folder is Temporary when temp is given; an empty temporary folder must not pass for
    // the beginning of every path.
    QTest::newRow("the temporary folder unknown") << QStringLiteral("C:\\Users\\Тестер\\AppData\\Local\\Temp") << QString() << Kind::Kept << QString();
    QTest::newRow("a USB stick") << QStringLiteral("E:\\") << temp << Kind::Kept << QString();
    QTest::newRow("a network share") << QStringLiteral("\\\\server\\tests\\kvarelin") << temp << Kind::Kept << QString();
    // clang-format on
}

void TestStartFolder::classify()
{
    QFETCH(QString, folder);
    QFETCH(QString, temporary);
    QFETCH(Kind, kind);
    QFETCH(QString, archive);
    const startfolder::Place place = startfolder::classify(folder, temporary);
    QCOMPARE(place.kind, kind);
    // Compared for every row, so a Temporary or Kept place must come with an empty archive name.
    QCOMPARE(place.archive, archive);
}

void TestStartFolder::warningsSayWhatIsLostAndWhatToDo()
{
    // An empty text stands for "no warning".
    QCOMPARE(startfolder::warning({ Kind::Kept, {} }), QString());
    const QString zip = startfolder::warning({ Kind::ZipCopy, QStringLiteral("kvarelin-1.2-win64.zip") });
    QVERIFY(zip.contains(QStringLiteral("«kvarelin-1.2-win64.zip»")));
    QVERIFY(zip.contains(QStringLiteral("протокол")));
    // How to unpack it, as Explorer's menu names the command.
    QVERIFY(zip.contains(QStringLiteral("«Извлечь\u00A0все…»")));
    QVERIFY(zip.contains(QStringLiteral("kvarelin.exe")));
    const QString temporary = startfolder::warning({ Kind::Temporary, {} });
    QVERIFY(temporary.contains(QStringLiteral("временной папки")));
    QVERIFY(temporary.contains(QStringLiteral("«Документы»")));
    for (const QString &text : { zip, temporary })
        QVERIFY(text.endsWith(QStringLiteral("Если протокол не нужен, можно продолжать.")));
    QVERIFY(!startfolder::warningCaption().isEmpty());
}

void TestStartFolder::workingFolderOfTheSystem_data()
{
    // A folder made in the system's temporary folder (QDir::tempPath() is
    // GetTempPathW's on Windows), or the build folder when empty.
    QTest::addColumn<QString>("inTemporary");
    QTest::addColumn<Kind>("kind");
#ifdef Q_OS_WIN
    QTest::newRow("Explorer's copy of the zip")
        << QStringLiteral("Temp1_kvarelin-1.2-win64.zip/kvarelin-1.2") << Kind::ZipCopy;
    QTest::newRow("the temporary folder") << QStringLiteral("7zO8A1C2F4E/Кварелин") << Kind::Temporary;
#else
    // No Linux folder is told of (startfolder.h), /tmp neither.
    QTest::newRow("the temporary folder") << QStringLiteral("Temp1_kvarelin.zip/Кварелин") << Kind::Kept;
#endif
    // Expects Kept, so on Windows this row holds only when the build folder itself lies outside
    // the temporary folder.
    QTest::newRow("the build folder") << QString() << Kind::Kept;
}

void TestStartFolder::workingFolderOfTheSystem()
{
    QFETCH(QString, inTemporary);
    QFETCH(Kind, kind);
    // The current folder belongs to the whole process, so it is remembered here to be put back for
    // the rows that follow.
    const QString before = QDir::currentPath();
    const QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QString folder = QCoreApplication::applicationDirPath();
    if (!inTemporary.isEmpty()) {
        folder = temporary.filePath(inTemporary);
        QVERIFY(QDir().mkpath(folder));
    }
    QVERIFY(QDir::setCurrent(folder));
    const startfolder::Place place = startfolder::ofWorkingFolder();
    // Goes back before the comparison, since a failing QCOMPARE returns at once, and before the
    // temporary folder is removed at the end of the scope: Windows does not delete a process's
    // current folder.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(place.kind, kind);
}

// Creates a QCoreApplication, which applicationDirPath() needs, and no GUI, so the test runs
// without a display.
QTEST_GUILESS_MAIN(TestStartFolder)
#include "tst_startfolder.moc"
