// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The «Сводка протоколов» window on real widgets, over a folder of real
// logs written by the program's own writer (support/runlogs.h): the rows
// and counts the logs say, the same as --summary's; sorting by every kind
// of column; logs that appear, grow and go while it is open; saving
// through the real file dialog; every cell reached by the keyboard and
// named for a screen reader.

#include "log/logerror.h"
#include "log/logformat.h"
#include "log/logname.h"
#include "summary/columns.h"
#include "summary/csv.h"
#include "summary/evening.h"
#include "summary/report.h"
#include "summary/table.h"
#include "summary/workbook.h"
#include "summarywindow/summarywindow.h"
#include "support/modalresponder.h"
#include "support/runlogs.h"
#include "support/testmain.h"
#include "support/wholetext.h"

#include <QAccessible>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <map>
#include <memory>

using logreader::Outcome;
using namespace runlogs;

namespace {

// Long enough for a loaded machine, within the suite's bound.
constexpr int Patience = 30000;

// Every entry under `root` with its kind, size, time and bytes.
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

// The window's rows as its view shows them: the cells of each, in order.
QList<QStringList> shownRows(const SummaryWindow &window)
{
    QList<QStringList> rows;
    const QAbstractItemModel *model = window.runsView->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells;
    }
    return rows;
}

QStringList problemsShown(const SummaryWindow &window)
{
    QStringList lines;
    for (int i = 0; i < window.problemsList->count(); ++i)
        lines << window.problemsList->item(i)->text();
    return lines;
}

// The cells of the row whose file is `file`, or nothing.
QStringList rowOf(const SummaryWindow &window, const QString &file)
{
    for (const QStringList &row : shownRows(window)) {
        if (row.value(summary::FileColumn) == file)
            return row;
    }
    return {};
}

bool hasFile(const SummaryWindow &window, const QString &file)
{
    return !rowOf(window, file).isEmpty();
}

void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestSummaryWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowsAndCountsAreThoseOfTheLogs();
    void sortsByEveryKindOfColumn_data();
    void sortsByEveryKindOfColumn();
    void logsThatComeGrowAndGoShowAtOnce();
    void savesWhereTheHostChooses_data();
    void savesWhereTheHostChooses();
    void workbookReadBackByLibreOffice();
    void refusedSaveTellsWhyAndChangesNothing_data();
    void refusedSaveTellsWhyAndChangesNothing();
    void everyCellByKeyboardAndForAScreenReader();
    void tabReachesEveryPart();
    void folderThatCannotBeRead();
    void anotherFolderChosen();
    void everyTextIsWhole();

private:
    QString logs() const { return QDir(m_dir->path()).filePath(QStringLiteral("вечер")); }
    QString logPath(const QString &file) const { return QDir(logs()).filePath(file); }
    // The window over the folder, shown, its first reading done.
    std::unique_ptr<SummaryWindow> openWindow(const QString &folder);
    // Writes the usual evening into logs(): returns the files.
    QStringList writeEvening();

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSummaryWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(logs()));
}

void TestSummaryWindow::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

std::unique_ptr<SummaryWindow> TestSummaryWindow::openWindow(const QString &folder)
{
    auto window = std::make_unique<SummaryWindow>();
    QSignalSpy finished(&window->live(), &LiveFolder::finished);
    window->openFolder(folder, folder.toStdString());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not exposed");
    if (finished.isEmpty() && !finished.wait(Patience))
        qWarning("the first reading did not finish");
    return window;
}

QStringList TestSummaryWindow::writeEvening()
{
    QStringList files;
    if (!QDir::setCurrent(logs()))
        return files;
    files << writeRun(QStringLiteral("Гость"), 7, Ending::None); // kept as Гость.1.log by the next run
    files << writeRun(QStringLiteral("Гость"), 50, Ending::Results); // Гость.2.log
    files << writeRun(QStringLiteral("Гость"), 0, Ending::Results); // Гость.log
    files << writeRun(QStringLiteral("Ан;на \"Эль…ф¶\" =1+2"), 50, Ending::Results);
    files << writeRun(QStringLiteral("Лютиэн"), 50, Ending::Results);
    files << writeRun(QStringLiteral("-Леголас-"), 12, Ending::Results);
    Totals claimed = expectedTotals(50);
    claimed[bank::Vaniar] += 100;
    files << writeRun(QStringLiteral("Саурон"), 50, Ending::Results, &claimed);
    QFile foreign(QStringLiteral("чужой.log"));
    if (foreign.open(QIODevice::WriteOnly))
        foreign.write(QByteArray::fromHex("00ff10fe0d0a7f80"));
    foreign.close();
    QDir().mkdir(QStringLiteral("Папка.log"));
    QDir::setCurrent(QDir::tempPath());
    return files;
}

// The window shows what --summary reads from the same folder, row by row
// and cell by cell; the bars and the sentences under them say what the
// terminal table's footer says; the problems are all there.
void TestSummaryWindow::rowsAndCountsAreThoseOfTheLogs()
{
    const QStringList files = writeEvening();
    QCOMPARE(files.size(), 7);
    QFile::link(logPath(files[4]), logPath(QStringLiteral("ссылка.log")));

    const auto window = openWindow(logs());
    QCOMPARE(window->windowTitle(), QStringLiteral("Сводка протоколов"));
    QCOMPARE(window->folderLabel->toolTip(), QDir::toNativeSeparators(logs()));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->folderLabel)->text(QAccessible::Name),
        QStringLiteral("Папка: ") + QDir::toNativeSeparators(logs()));

    summary::Report report;
    QVERIFY(summary::readFolder(logs(), report));
    QCOMPARE(report.rows.size(), std::size_t(7));
    // In the report's order to begin with (by file), every cell as --summary has it.
    const QList<QStringList> rows = shownRows(*window);
    QCOMPARE(rows.size(), 7);
    for (int r = 0; r < 7; ++r)
        QCOMPARE(rows[r], summary::cellsOf(report.rows[std::size_t(r)]));
    // And what the logs say, independently: the kept runs of «Гость» in
    // the order they were made, how far each run got.
    QCOMPARE(rows[2].value(summary::FileColumn), QStringLiteral("Гость.1.log"));
    QCOMPARE(rows[2].value(summary::OutcomeColumn), QStringLiteral("оборван после вопроса 7"));
    QCOMPARE(rows[3].value(summary::FileColumn), QStringLiteral("Гость.2.log"));
    QCOMPARE(rows[3].value(summary::OutcomeColumn), QStringLiteral("пройден"));
    QCOMPARE(rows[4].value(summary::OutcomeColumn), QStringLiteral("прерван на вопросе 1"));
    QCOMPARE(rows[0].value(summary::NameColumn), QStringLiteral("-Леголас-"));
    QCOMPARE(rows[0].value(summary::QuestionsColumn), QStringLiteral("12"));
    for (int p = 0; p < bank::PeopleCount; ++p)
        QCOMPARE(rows[0].value(summary::FirstPeopleColumn + p), QString::number(expectedTotals(12)[p]));

    // The problems: the foreign file, the folder, the link, Саурон's totals.
    QCOMPARE(problemsShown(*window), report.problems);
    QVERIFY(report.problems.size() >= 3);
    QVERIFY(problemsShown(*window).join(u'\n').contains(QStringLiteral("Саурон")));
    QVERIFY(problemsShown(*window).join(u'\n').contains(QStringLiteral("чужой.log")));
    QVERIFY(problemsShown(*window).join(u'\n').contains(QStringLiteral("Папка.log")));
    QVERIFY(window->problemsList->isVisible());

    // Four whole runs (Гость.2, the hostile name, Лютиэн, Саурон), all
    // with the same answers; two unfinished, one aborted and one cut (and
    // -Леголас- aborted at 13): three unfinished in all.
    const summary::Evening evening = summary::eveningOf(report.rows);
    QCOMPARE(evening.whole, 4);
    QCOMPARE(evening.aborted, 2);
    QCOMPARE(evening.cut, 1);
    const QString terminal = summary::table(report);
    const std::vector<int> ahead = summary::leaders(expectedTotals(50));
    for (int p = 0; p < bank::PeopleCount; ++p) {
        const QProgressBar *bar = window->peopleBar(p);
        const bool led = std::find(ahead.begin(), ahead.end(), p) != ahead.end();
        const int count = led ? 4 : 0;
        QCOMPARE(bar->value(), count);
        QCOMPARE(bar->maximum(), 4);
        QCOMPARE(bar->text(),
            QStringLiteral("%1 (%2)").arg(count).arg(led ? QStringLiteral("100 %") : QStringLiteral("0 %")));
        // The terminal's footer line of the people holds the same numbers.
        const QRegularExpression line(QStringLiteral("^%1 +%2 +%3$")
                                          .arg(QRegularExpression::escape(logformat::peopleNames()[p]))
                                          .arg(count)
                                          .arg(QRegularExpression::escape(summary::shareText(count, 4))),
            QRegularExpression::MultilineOption);
        QVERIFY2(line.match(terminal).hasMatch(), qPrintable(terminal));
    }
    for (const QString &sentence : window->eveningLabel->text().split(u'\n'))
        QVERIFY2(terminal.contains(sentence), qPrintable(sentence));
    QVERIFY(window->eveningLabel->text().contains(QStringLiteral("прервано: 2, оборвано: 1")));
}

void TestSummaryWindow::sortsByEveryKindOfColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending"); // the names, top to bottom

    // Russian order, digits by their value, capitals among the rest.
    QTest::newRow("name") << int(summary::NameColumn)
                          << QStringList { "Аня", "берен", "Гость 2", "Гость 10", "Жора", "Эльф" };
    // The times are set apart below: Жора first, then the others.
    QTest::newRow("time") << int(summary::TimeColumn)
                          << QStringList { "Жора", "Гость 10", "Эльф", "Аня", "Гость 2", "берен" };
    // By how far the run got: cut, aborted (by the question), whole.
    QTest::newRow("outcome") << int(summary::OutcomeColumn)
                             << QStringList { "Гость 2", "берен", "Аня", "Эльф", "Гость 10", "Жора" };
    QTest::newRow("questions") << int(summary::QuestionsColumn)
                               << QStringList { "берен", "Аня", "Гость 2", "Эльф", "Гость 10", "Жора" };
}

// A click on a column's header sorts by it, a second the other way round:
// numbers as numbers (9 before 10), the time as time, names as Russian
// sorts them.
void TestSummaryWindow::sortsByEveryKindOfColumn()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascending);

    QVERIFY(QDir::setCurrent(logs()));
    writeRun(QStringLiteral("Гость 2"), 9, Ending::None);
    writeRun(QStringLiteral("берен"), 3, Ending::Results);
    writeRun(QStringLiteral("Аня"), 8, Ending::Results);
    writeRun(QStringLiteral("Эльф"), 10, Ending::Results);
    writeRun(QStringLiteral("Гость 10"), 50, Ending::Results);
    writeRun(QStringLiteral("Жора"), 50, Ending::Results);
    const QDateTime evening = QDateTime::currentDateTime().addSecs(-3600);
    const QStringList byTime { "Жора", "Гость 10", "Эльф", "Аня", "Гость 2", "берен" };
    for (qsizetype i = 0; i < byTime.size(); ++i)
        setModified(logPath(logname::fileNameFor(byTime[i])), evening.addSecs(60 * i));

    const auto window = openWindow(logs());
    QCOMPARE(window->runsView->model()->rowCount(), 6);
    QHeaderView *header = window->runsView->horizontalHeader();
    const auto clickHeader = [&] {
        const QPoint at(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    const auto names = [&] {
        QStringList shown;
        for (const QStringList &row : shownRows(*window))
            shown << row.value(summary::NameColumn);
        return shown;
    };
    clickHeader();
    if (header->sortIndicatorOrder() == Qt::DescendingOrder)
        clickHeader();
    QCOMPARE(header->sortIndicatorSection(), column);
    QCOMPARE(names(), ascending);
    clickHeader();
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(names(), descending);
}

// A tester finishing in the next room: the window shows each step of the
// run as the writer flushes it, a new log, a kept one and a log taken
// away, with nothing done in the window.
void TestSummaryWindow::logsThatComeGrowAndGoShowAtOnce()
{
    QVERIFY(QDir::setCurrent(logs()));
    writeRun(QStringLiteral("Лютиэн"), 50, Ending::Results);
    const auto window = openWindow(logs());
    QCOMPARE(window->runsView->model()->rowCount(), 1);

    // A run under way: its header first, then question by question.
    QVERIFY(QDir::setCurrent(logs()));
    TestLog log;
    QVERIFY2(log.create(logname::fileNameFor(QStringLiteral("Берен"))), qPrintable(log.errorText()));
    log.writeHeader(QStringLiteral("Берен"));
    QVERIFY(log.flush());
    QTRY_VERIFY_WITH_TIMEOUT(hasFile(*window, QStringLiteral("Берен.log")), Patience);
    QVERIFY(writeQuestions(log, 3));
    QTRY_COMPARE_WITH_TIMEOUT(rowOf(*window, QStringLiteral("Берен.log")).value(summary::OutcomeColumn),
        QStringLiteral("оборван после вопроса 3"), Patience);
    QVERIFY(writeQuestions(log, 50, 4));
    QTRY_COMPARE_WITH_TIMEOUT(rowOf(*window, QStringLiteral("Берен.log")).value(summary::QuestionsColumn),
        QStringLiteral("50"), Patience);
    log.writeResults(pointsOf(expectedTotals(50)));
    QVERIFY(log.flush());
    log.close();
    QTRY_COMPARE_WITH_TIMEOUT(rowOf(*window, QStringLiteral("Берен.log")).value(summary::OutcomeColumn),
        QStringLiteral("пройден"), Patience);
    const std::vector<int> ahead = summary::leaders(expectedTotals(50));
    QTRY_COMPARE_WITH_TIMEOUT(window->peopleBar(ahead.front())->value(), 2, Patience);
    QVERIFY(window->eveningLabel->text().contains(QStringLiteral("Пройдено до конца: 2 из 2.")));

    // The same tester again: the earlier log is kept as Берен.1.log, the
    // new one starts from nothing.
    QVERIFY(QDir::setCurrent(logs()));
    writeRun(QStringLiteral("Берен"), 5, Ending::Results);
    QTRY_VERIFY_WITH_TIMEOUT(hasFile(*window, QStringLiteral("Берен.1.log")), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(rowOf(*window, QStringLiteral("Берен.log")).value(summary::OutcomeColumn),
        QStringLiteral("прерван на вопросе 6"), Patience);
    QCOMPARE(rowOf(*window, QStringLiteral("Берен.1.log")).value(summary::OutcomeColumn),
        QStringLiteral("пройден"));
    QCOMPARE(window->runsView->model()->rowCount(), 3);

    // A log taken away leaves the table.
    QVERIFY(QFile::remove(logPath(QStringLiteral("Лютиэн.log"))));
    QTRY_VERIFY_WITH_TIMEOUT(!hasFile(*window, QStringLiteral("Лютиэн.log")), Patience);
    QCOMPARE(window->runsView->model()->rowCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(window->peopleBar(ahead.front())->value(), 1, Patience);

    // What the window shows now is what --summary reads now.
    summary::Report report;
    QVERIFY(summary::readFolder(logs(), report));
    const QList<QStringList> rows = shownRows(*window);
    QCOMPARE(rows.size(), qsizetype(report.rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r)
        QCOMPARE(rows[r], summary::cellsOf(report.rows[std::size_t(r)]));
}

void TestSummaryWindow::savesWhereTheHostChooses_data()
{
    QTest::addColumn<QString>("filter"); // chosen in the dialog; empty: as it comes
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("workbook");

    QTest::newRow("CSV by its name") << QString() << QStringLiteral("итоги.csv")
                                     << QStringLiteral("итоги.csv") << false;
    QTest::newRow("CSV by the filter") << QStringLiteral("CSV для скриптов (*.csv)")
                                       << QStringLiteral("итоги") << QStringLiteral("итоги.csv") << false;
    if (summary::canWriteWorkbook()) {
        QTest::newRow("workbook as it comes")
            << QString() << QStringLiteral("итоги") << QStringLiteral("итоги.xlsx") << true;
        QTest::newRow("workbook by its name")
            << QStringLiteral("CSV для скриптов (*.csv)") << QStringLiteral("итоги.xlsx")
            << QStringLiteral("итоги.xlsx") << true;
    }
}

// «Сохранить…» through the real file dialog, its name typed by keys: the
// CSV is byte for byte --summary's of the same folder, the workbook a zip
// of the workbook's parts; nothing else changes in either folder.
void TestSummaryWindow::savesWhereTheHostChooses()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, workbook);

    writeEvening();
    const QString out = m_dir->path();
    const auto window = openWindow(logs());
    const auto before = snapshot(m_dir->path());

    ModalResponder responder;
    responder.then(QStringLiteral("QFileDialog"), [&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        // The file type chosen as a person does, by keys in its list.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        if (!filter.isEmpty() && types) {
            types->setFocus();
            for (int i = 0; i < types->count() && types->currentText() != filter; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            if (dialog->selectedNameFilter() != filter)
                responder.fail(QStringLiteral("the filter «%1» was not chosen").arg(filter));
        }
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            responder.fail(QStringLiteral("the file dialog has no name box"));
            dialog->reject();
            return;
        }
        name->setFocus();
        name->selectAll();
        act::typeText(name, QDir(out).filePath(typed));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(window->saveButton, Qt::LeftButton);
    QVERIFY2(responder.finished(), qPrintable(responder.report()));

    auto after = snapshot(m_dir->path());
    QVERIFY2(after.erase(written) == 1, qPrintable(written));
    QVERIFY(after == before);
    const QByteArray bytes = readFile(QDir(out).filePath(written));
    summary::Report report;
    QVERIFY(summary::readFolder(logs(), report));
    if (!workbook) {
        QCOMPARE(bytes, summary::csv(report));
    } else {
        QVERIFY(bytes.startsWith("PK\x03\x04"));
        for (const char *part : { "xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                 "xl/charts/chart1.xml" })
            QVERIFY2(bytes.contains(part), part);
    }
    QVERIFY(window->statusLabel->text().contains(written));
}

// The workbook the window saves, read back by LibreOffice where it is
// installed: names as text exactly as typed, totals as numbers.
void TestSummaryWindow::workbookReadBackByLibreOffice()
{
    if (!summary::canWriteWorkbook())
        QSKIP("this build has no libxlsxwriter");
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        QSKIP("LibreOffice (libreoffice-calc-nogui) is not installed (under Wine: none)");
    QVERIFY(QDir::setCurrent(logs()));
    const QStringList names { QStringLiteral("007"), QStringLiteral("1/2"), QStringLiteral("=1+2") };
    for (const QString &name : names)
        writeRun(name, 50, Ending::Results);
    const auto window = openWindow(logs());
    const QString book = QDir(m_dir->path()).filePath(QStringLiteral("итоги.xlsx"));
    ModalResponder responder;
    responder.then(QStringLiteral("QFileDialog"), [&](QWidget *w) {
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        name->selectAll();
        act::typeText(name, book);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(window->saveButton, Qt::LeftButton);
    QVERIFY2(responder.finished(), qPrintable(responder.report()));

    // Its first sheet as CSV, every cell as LibreOffice has it: a name in
    // quotes is text, a number without them a number.
    QTemporaryDir profile;
    QProcess convert;
    convert.setWorkingDirectory(m_dir->path());
    convert.start(office,
        { QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,false"),
            QStringLiteral("--outdir"), m_dir->path(), book });
    QVERIFY2(convert.waitForFinished(Patience), "LibreOffice did not end");
    const QString text
        = QString::fromUtf8(readFile(QDir(m_dir->path()).filePath(QStringLiteral("итоги.csv"))));
    QVERIFY2(text.startsWith(QStringLiteral("\"Имя\";\"Файл\"")),
        qPrintable(text + convert.readAllStandardError()));
    for (const QString &name : names) {
        QVERIFY2(text.contains(u'"' + name + QStringLiteral("\";")), qPrintable(name + u'\n' + text));
        QVERIFY2(text.contains(QStringLiteral(";50;%1;").arg(expectedTotals(50)[0])), qPrintable(text));
    }
}

void TestSummaryWindow::refusedSaveTellsWhyAndChangesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("linkTo"); // typed is made a link to this file of the folder first
    QTest::addColumn<int>("problem");

    QTest::newRow("a link to a log") << QStringLiteral("ссылка.csv") << QStringLiteral("Лютиэн.log")
                                     << int(logfile::Problem::LogName);
    QTest::newRow("a link to another file")
        << QStringLiteral("ссылка.csv") << QStringLiteral("заметки.txt") << int(logfile::Problem::Link);
    QTest::newRow("a log's name") << QStringLiteral("Лютиэн.log") << QString()
                                  << int(logfile::Problem::LogName);
}

// A name the summary never writes to: the dialog's own question answered
// yes, the window says why in Russian and every file is as it was.
void TestSummaryWindow::refusedSaveTellsWhyAndChangesNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, linkTo);
    QFETCH(int, problem);

    writeEvening();
    QFile notes(logPath(QStringLiteral("заметки.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("не протокол\r\n");
    notes.close();
    if (!linkTo.isEmpty() && !makeSymbolicLink(logPath(linkTo), logPath(typed)))
        QSKIP("this system makes no symbolic links here");
    const auto window = openWindow(logs());
    const auto before = snapshot(m_dir->path());
    const QString path = logPath(typed);

    QString told;
    ModalResponder responder;
    responder
        .then(QStringLiteral("QFileDialog"),
            [&](QWidget *w) {
                auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                name->setFocus();
                name->selectAll();
                act::typeText(name, path);
                // Posted: the dialog's question about the file there opens a
                // modal loop of its own, which the responder must see.
                QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
            })
        // The dialog asks whether to replace what stands there.
        .then(QStringLiteral("QMessageBox"),
            [&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QAbstractButton *yes = box->button(QMessageBox::Yes);
                if (!yes) {
                    responder.fail(QStringLiteral("no Yes in «%1»").arg(box->text()));
                    box->reject();
                    return;
                }
                QTest::mouseClick(yes, Qt::LeftButton);
            })
        .then(QStringLiteral("QMessageBox"), [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            told = box->text();
            act::key(w, Qt::Key_Return);
        });
    QTest::mouseClick(window->saveButton, Qt::LeftButton);
    QVERIFY2(responder.finished(), qPrintable(responder.report()));

    logfile::Error error;
    error.problem = logfile::Problem(problem);
    const QString wanted
        = QStringLiteral("Не удалось записать сводку в «%1»: %2.")
              .arg(QDir::toNativeSeparators(path), logfile::reasonFor(error, logfile::Where::Writing));
    QVERIFY2(told == wanted, qPrintable(told + QStringLiteral("\n") + wanted));
    QVERIFY(snapshot(m_dir->path()) == before);
}

// Arrow keys take the current cell to every cell of the table, and a
// screen reader hears each cell's text and each column's header, the
// counts' bars by the people's names.
void TestSummaryWindow::everyCellByKeyboardAndForAScreenReader()
{
    QVERIFY(QDir::setCurrent(logs()));
    writeRun(QStringLiteral("Лютиэн"), 50, Ending::Results);
    writeRun(QStringLiteral("Берен"), 7, Ending::None);
    writeRun(QStringLiteral("Финрод"), 20, Ending::Results);
    const auto window = openWindow(logs());
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTableView *view = window->runsView;
    const QAbstractItemModel *model = view->model();
    QCOMPARE(model->rowCount(), 3);

    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QSet<std::pair<int, int>> reached;
    for (int r = 0; r < model->rowCount(); ++r) {
        QTest::keyClick(view, Qt::Key_Home);
        for (int c = 0; c < model->columnCount(); ++c) {
            QCOMPARE(view->currentIndex().row(), r);
            QCOMPARE(view->currentIndex().column(), c);
            reached.insert({ r, c });
            QTest::keyClick(view, Qt::Key_Right);
        }
        QTest::keyClick(view, Qt::Key_Down);
    }
    QCOMPARE(reached.size(), model->rowCount() * model->columnCount());

    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
    QVERIFY(table);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), model->rowCount());
    QCOMPARE(cells->columnCount(), summary::ColumnCount);
    const std::vector<summary::Column> columns = summary::columns();
    for (int c = 0; c < summary::ColumnCount; ++c)
        QCOMPARE(cells->columnDescription(c), columns[std::size_t(c)].header);
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            QAccessibleInterface *cell = cells->cellAt(r, c);
            QVERIFY(cell);
            QCOMPARE(cell->text(QAccessible::Name), model->index(r, c).data().toString());
        }
    }
    for (int p = 0; p < bank::PeopleCount; ++p) {
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window->peopleBar(p));
        QVERIFY(bar);
        QCOMPARE(bar->text(QAccessible::Name), logformat::peopleNames()[p]);
        QVERIFY2(bar->text(QAccessible::Description).contains(QStringLiteral("из 1 пройденных")),
            qPrintable(bar->text(QAccessible::Description)));
    }
}

// Tab goes through the folder button, the table, each people's bar, the
// problems and the buttons, in that order.
void TestSummaryWindow::tabReachesEveryPart()
{
    writeEvening();
    const auto window = openWindow(logs());
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QList<QWidget *> expected { window->folderButton, window->runsView };
    for (int p = 0; p < bank::PeopleCount; ++p)
        expected << window->peopleBar(p);
    expected << window->problemsList << window->saveButton << window->closeButton << window->folderButton;
    window->folderButton->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 0; i + 1 < expected.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), expected[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), expected.last());
}

// A folder that is not there: the window says so, with the reason, and
// shows no rows.
void TestSummaryWindow::folderThatCannotBeRead()
{
    const auto window = openWindow(QDir(m_dir->path()).filePath(QStringLiteral("нет такой")));
    QCOMPARE(window->runsView->model()->rowCount(), 0);
    QVERIFY2(window->statusLabel->text().startsWith(QStringLiteral("Не удалось прочитать папку: ")),
        qPrintable(window->statusLabel->text()));
}

// «Папка…» and another folder typed into the real folder dialog: its logs
// take the place of the first folder's, and it is watched from then on.
void TestSummaryWindow::anotherFolderChosen()
{
    QVERIFY(QDir::setCurrent(logs()));
    writeRun(QStringLiteral("Лютиэн"), 50, Ending::Results);
    const QString other = QDir(m_dir->path()).filePath(QStringLiteral("другой вечер"));
    QVERIFY(QDir().mkpath(other));
    QVERIFY(QDir::setCurrent(other));
    writeRun(QStringLiteral("Берен"), 12, Ending::Results);
    writeRun(QStringLiteral("Финрод"), 50, Ending::Results);
    const auto window = openWindow(logs());
    QCOMPARE(window->runsView->model()->rowCount(), 1);

    ModalResponder responder;
    responder.then(QStringLiteral("QFileDialog"), [&](QWidget *w) {
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        name->selectAll();
        act::typeText(name, other);
        QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    });
    QTest::mouseClick(window->folderButton, Qt::LeftButton);
    QVERIFY2(responder.finished(), qPrintable(responder.report()));
    QTRY_COMPARE_WITH_TIMEOUT(window->runsView->model()->rowCount(), 2, Patience);
    QVERIFY(hasFile(*window, QStringLiteral("Берен.log")));
    QVERIFY(!hasFile(*window, QStringLiteral("Лютиэн.log")));
    QCOMPARE(window->folderLabel->toolTip(), QDir::toNativeSeparators(other));

    QVERIFY(QDir::setCurrent(other));
    writeRun(QStringLiteral("Тургон"), 3, Ending::None);
    QTRY_VERIFY_WITH_TIMEOUT(hasFile(*window, QStringLiteral("Тургон.log")), Patience);
    // The first folder is no longer watched.
    QVERIFY(QDir::setCurrent(logs()));
    writeRun(QStringLiteral("Кирдан"), 50, Ending::Results);
    QVERIFY(QDir::setCurrent(other));
    writeRun(QStringLiteral("Маэдрос"), 50, Ending::Results);
    QTRY_VERIFY_WITH_TIMEOUT(hasFile(*window, QStringLiteral("Маэдрос.log")), Patience);
    QVERIFY(!hasFile(*window, QStringLiteral("Кирдан.log")));
}

// At the size it opens with, whatever the screen's scale: every label
// and button whole, nothing reaching out of its parent or over another.
void TestSummaryWindow::everyTextIsWhole()
{
    writeEvening();
    const auto window = openWindow(logs());
    window->adjustSize();
    // Once the layouts have taken the texts the reading gave.
    QString faults;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (faults = wholetext::problems(window.get())).isEmpty(), qPrintable(faults), Patience);
}

KV_GUI_TEST_MAIN(TestSummaryWindow)
#include "tst_summarywindow.moc"
