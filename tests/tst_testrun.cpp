// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole test runs through the real menu, the real dialogs and their modal
// loops, each checked against the bytes of the log it leaves behind.

#include "platform/cp1251.h"
#include "support/modalresponder.h"
#include "support/testmain.h"
#include "testing/questionbank.h"
#include "testing/resultsdialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

const QString nameDlg = QStringLiteral("TInsertNameDlg");
const QString questionDlg = QStringLiteral("TOKBottomDlg");
const QString resultsDlg = QStringLiteral("TOKBottomDlg1");
const QString messageBox = QStringLiteral("QMessageBox");

QString caption(int q)
{
    return QStringLiteral("Вопрос N%1").arg(q);
}

// Script pieces, each one window of the run.
void giveName(ModalResponder &r, const QString &name)
{
    r.then(nameDlg, [name](QWidget *w) {
        if (!name.isEmpty())
            act::type(w, name);
        act::press(w, QStringLiteral("Да"));
    });
}

void answer(ModalResponder &r, int q, const QString &letters)
{
    r.then(
        questionDlg,
        [letters](QWidget *w) {
            act::tick(w, letters);
            act::press(w, QStringLiteral("Да"));
        },
        caption(q));
}

void decline(ModalResponder &r, int q)
{
    r.then(
        questionDlg, [](QWidget *w) { act::press(w, QStringLiteral("Нет")); }, caption(q));
}

void abortPrompt(ModalResponder &r, bool yes)
{
    r.then(
        messageBox,
        [&r, yes](QWidget *w) {
            auto *box = static_cast<QMessageBox *>(w);
            if (box->text() != u"Прервать тестирование?" || box->icon() != QMessageBox::Question
                || box->buttons().size() != 2)
                r.fail(QStringLiteral("not the abort prompt: ") + box->text());
            act::press(w, yes ? QStringLiteral("Да") : QStringLiteral("Нет"));
        },
        QStringLiteral("Преравть"));
}

void closeResults(ModalResponder &r, std::function<void(TOKBottomDlg1 *)> check = {})
{
    r.then(resultsDlg, [check](QWidget *w) {
        if (check)
            check(static_cast<TOKBottomDlg1 *>(w));
        act::press(w, QStringLiteral("OK"));
    });
}

// The seven totals as the results dialog shows them, in people order.
QString valueTexts(const TOKBottomDlg1 *d)
{
    QStringList texts;
    for (const QLabel *l :
        { d->VaniarLab, d->NoldorLab, d->TeleriLab, d->SindarLab, d->NandorLab, d->AvariLab, d->ElleriLab })
        texts << l->text();
    return texts.join(u' ');
}

// An error box: caption "Ошибка", an error icon and one OK button; returns
// its text through `text`.
void errorBox(ModalResponder &r, QString *text = nullptr)
{
    r.then(
        messageBox,
        [&r, text](QWidget *w) {
            auto *box = static_cast<QMessageBox *>(w);
            if (box->icon() != QMessageBox::Critical || box->buttons().size() != 1)
                r.fail(QStringLiteral("not an error box: ") + box->text());
            if (text)
                *text = box->text();
            act::press(w, QStringLiteral("OK"));
        },
        QStringLiteral("Ошибка"));
}

// Clicks "Начать тестирование" on the menu bar; returns when the run is over.
void startRun()
{
    QMenuBar *bar = MainForm->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(MainForm->N2).center());
}

bool runScript(ModalResponder &r)
{
    startRun();
    r.stop();
    if (!r.finished())
        qWarning("%s", qPrintable(r.report()));
    return r.finished();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The log a run should leave: accepted questions with their ticked letters.
struct Accepted {
    int q;
    QString letters;
};

QByteArray expectedLog(const QString &name, const QList<Accepted> &accepted)
{
    QStringList lines { QStringLiteral("Тестируемый(ая): ") + name, QStringLiteral("Баллы по вопросам:") };
    bank::Points totals = {};
    for (const Accepted &a : accepted) {
        lines << QStringLiteral("Вопрос %1.").arg(a.q);
        const auto &answers = bank::questions()[a.q - 1].answers;
        for (QChar letter : a.letters) {
            const auto &points = answers[letter.unicode() - u'A'].points;
            QString line;
            for (int p = 0; p < bank::PeopleCount; ++p) {
                line += QString::asprintf(p ? " %4d" : "%4d", points[p]);
                totals[p] += points[p];
            }
            lines << line;
        }
    }
    lines << QStringLiteral("Результаты тестирования:");
    const char *labels[] = { "Ваниар", "Нолдор", "Тэлери", "Синдар", "Нандор", "Авари", "Эллери Ахэ" };
    for (int p = 0; p < bank::PeopleCount; ++p)
        lines << QString::fromUtf8(labels[p]) + QStringLiteral(": %1").arg(totals[p]);
    lines << QStringLiteral("Чем больше баллов набрано в той или иной графе,")
          << QStringLiteral("тем больше вероятность того, что Вы принадлежите")
          << QStringLiteral("именно к данному эльфийскому народу.");
    return cp1251::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QStringList filesHere()
{
    return QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString killedRunFlag()
{
    return QStringLiteral("--killed-run");
}

} // namespace

class TestRun : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void workedExample();
    void cancelledNamePromptWritesNothing_data();
    void cancelledNamePromptWritesNothing();
    void tooManyAnswersAsksAgainFromNothing();
    void declinedAbortAsksAgainFromNothing();
    void abortAtFirstQuestion();
    void abortAtLastQuestion();
    void completedRun();
    void secondRunStartsFromZeroAndReplacesTheLog();
    void answersAreLoggedInLetterOrder();
    void emptyName();
    void namesStayInTheCurrentDirectory_data();
    void namesStayInTheCurrentDirectory();
    void pastedLineBreakCannotSplitTheFirstLine();
    void logThatCannotBeCreated();
    void writeFailureIsToldOnceAndTheRunGoesOn();
    void killedRunKeepsEveryAcceptedQuestion_data();
    void killedRunKeepsEveryAcceptedQuestion();

private:
    QTemporaryDir *m_dir = nullptr;
};

void TestRun::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestRun::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
    delete m_dir;
    m_dir = nullptr;
}

void TestRun::workedExample()
{
    ModalResponder r;
    giveName(r, QStringLiteral("Гость"));
    answer(r, 1, QStringLiteral("AC"));
    answer(r, 2, QString());
    decline(r, 3);
    abortPrompt(r, true);
    QByteArray shownWhileOpen;
    QString labels;
    closeResults(r, [&](TOKBottomDlg1 *d) {
        shownWhileOpen = readFile(QStringLiteral("Гость.log"));
        labels = valueTexts(d);
    });
    QVERIFY(runScript(r));

    const QByteArray expected
        = cp1251::encode(QStringLiteral("Тестируемый(ая): Гость\r\n"
                                        "Баллы по вопросам:\r\n"
                                        "Вопрос 1.\r\n"
                                        "  40   30   20   10    5   -5   -1\r\n"
                                        "  10   15    5   30   40   15   -5\r\n"
                                        "Вопрос 2.\r\n"
                                        "Результаты тестирования:\r\n"
                                        "Ваниар: 50\r\n"
                                        "Нолдор: 45\r\n"
                                        "Тэлери: 25\r\n"
                                        "Синдар: 40\r\n"
                                        "Нандор: 45\r\n"
                                        "Авари: 10\r\n"
                                        "Эллери Ахэ: -6\r\n"
                                        "Чем больше баллов набрано в той или иной графе,\r\n"
                                        "тем больше вероятность того, что Вы принадлежите\r\n"
                                        "именно к данному эльфийскому народу.\r\n"));
    QCOMPARE(readFile(QStringLiteral("Гость.log")), expected);
    QCOMPARE(labels, QStringLiteral("50 45 25 40 45 10 -6"));
    // While the results are on screen the log holds the questions, not yet the results.
    QVERIFY(shownWhileOpen.endsWith(cp1251::encode(QStringLiteral("Вопрос 2.\r\n"))));
    QCOMPARE(Scores, (bank::Points { 50, 45, 25, 40, 45, 10, -6 }));
}

void TestRun::cancelledNamePromptWritesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Нет") << "Нет";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close button") << "close";
}

void TestRun::cancelledNamePromptWritesNothing()
{
    QFETCH(QString, how);
    QFile old(QStringLiteral("Гость.log"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier run");
    old.close();
    Scores = { 1, 2, 3, 4, 5, 6, 7 };

    ModalResponder r;
    r.then(nameDlg, [how](QWidget *w) {
        act::type(w, QStringLiteral("Гость"));
        if (how == u"Escape")
            act::key(w, Qt::Key_Escape);
        else if (how == u"close")
            act::closeByTitleBar(w);
        else
            act::press(w, how);
    });
    QVERIFY(runScript(r));
    QCOMPARE(filesHere(), QStringList { QStringLiteral("Гость.log") });
    QCOMPARE(readFile(QStringLiteral("Гость.log")), QByteArray("earlier run"));
    QCOMPARE(Scores, bank::Points {});
}

void TestRun::tooManyAnswersAsksAgainFromNothing()
{
    const int max = bank::questions()[0].maxChoices;
    const QString tooMany = QStringLiteral("ABCDEFGHIJKLM").left(max + 1);
    const QString enough = tooMany.left(max);

    ModalResponder r;
    giveName(r, QStringLiteral("Много"));
    answer(r, 1, tooMany);
    QString text;
    errorBox(r, &text);
    r.then(
        questionDlg,
        [&](QWidget *w) {
            for (QCheckBox *box : w->findChildren<QCheckBox *>()) {
                if (box->isChecked())
                    r.fail(QStringLiteral("a tick survived the refused attempt"));
            }
            act::tick(w, enough);
            act::press(w, QStringLiteral("Да"));
        },
        caption(1));
    decline(r, 2);
    abortPrompt(r, true);
    closeResults(r);
    QVERIFY(runScript(r));
    QCOMPARE(text, QStringLiteral("Вы выбрали слишком много ответов"));
    QCOMPARE(readFile(QStringLiteral("Много.log")), expectedLog(QStringLiteral("Много"), { { 1, enough } }));
}

void TestRun::declinedAbortAsksAgainFromNothing()
{
    ModalResponder r;
    giveName(r, QStringLiteral("Нерешительный"));
    r.then(
        questionDlg,
        [](QWidget *w) {
            act::tick(w, QStringLiteral("A"));
            act::press(w, QStringLiteral("Нет"));
        },
        caption(1));
    abortPrompt(r, false);
    r.then(
        questionDlg,
        [&](QWidget *w) {
            if (w->findChild<QCheckBox *>(QStringLiteral("ChoiceA"))->isChecked())
                r.fail(QStringLiteral("A is still ticked"));
            act::tick(w, QStringLiteral("B"));
            act::press(w, QStringLiteral("Да"));
        },
        caption(1));
    decline(r, 2);
    abortPrompt(r, true);
    closeResults(r);
    QVERIFY(runScript(r));
    QCOMPARE(readFile(QStringLiteral("Нерешительный.log")),
        expectedLog(QStringLiteral("Нерешительный"), { { 1, QStringLiteral("B") } }));
}

void TestRun::abortAtFirstQuestion()
{
    ModalResponder r;
    giveName(r, QStringLiteral("Гость"));
    decline(r, 1);
    abortPrompt(r, true);
    QString labels;
    closeResults(r, [&](TOKBottomDlg1 *d) { labels = valueTexts(d); });
    QVERIFY(runScript(r));
    const QByteArray log = readFile(QStringLiteral("Гость.log"));
    QCOMPARE(log, expectedLog(QStringLiteral("Гость"), {}));
    QCOMPARE(log.count("\r\n"), 13);
    QCOMPARE(labels, QStringLiteral("0 0 0 0 0 0 0"));
}

void TestRun::abortAtLastQuestion()
{
    ModalResponder r;
    giveName(r, QStringLiteral("Почти"));
    QList<Accepted> accepted;
    for (int q = 1; q < bank::QuestionCount; ++q) {
        answer(r, q, QStringLiteral("A"));
        accepted.append({ q, QStringLiteral("A") });
    }
    decline(r, 50);
    abortPrompt(r, true);
    closeResults(r);
    QVERIFY(runScript(r));
    const QByteArray log = readFile(QStringLiteral("Почти.log"));
    QCOMPARE(log, expectedLog(QStringLiteral("Почти"), accepted));
    QCOMPARE(log.count(cp1251::encode(QStringLiteral("\r\nВопрос "))), 49);
}

void TestRun::completedRun()
{
    ModalResponder r;
    giveName(r, QStringLiteral("Все"));
    QList<Accepted> accepted;
    for (int q = 1; q <= bank::QuestionCount; ++q) {
        const QString letters
            = QStringLiteral("BA").left(std::min(2, int(bank::questions()[q - 1].maxChoices)));
        answer(r, q, letters);
        QString ordered = letters;
        std::sort(ordered.begin(), ordered.end());
        accepted.append({ q, ordered });
    }
    closeResults(r);
    QVERIFY(runScript(r));
    const QByteArray log = readFile(QStringLiteral("Все.log"));
    QCOMPARE(log, expectedLog(QStringLiteral("Все"), accepted));
    QCOMPARE(log.count(cp1251::encode(QStringLiteral("\r\nВопрос "))), 50);
}

void TestRun::secondRunStartsFromZeroAndReplacesTheLog()
{
    ModalResponder first;
    giveName(first, QStringLiteral("Дважды"));
    answer(first, 1, QStringLiteral("ABC"));
    answer(first, 2, QStringLiteral("A"));
    decline(first, 3);
    abortPrompt(first, true);
    closeResults(first);
    QVERIFY(runScript(first));

    ModalResponder second;
    giveName(second, QStringLiteral("Дважды"));
    answer(second, 1, QStringLiteral("D"));
    decline(second, 2);
    abortPrompt(second, true);
    closeResults(second);
    QVERIFY(runScript(second));

    QCOMPARE(readFile(QStringLiteral("Дважды.log")),
        expectedLog(QStringLiteral("Дважды"), { { 1, QStringLiteral("D") } }));
    QCOMPARE(Scores, bank::questions()[0].answers[3].points);
}

void TestRun::answersAreLoggedInLetterOrder()
{
    ModalResponder r;
    giveName(r, QStringLiteral("Порядок"));
    answer(r, 1, QStringLiteral("CA"));
    decline(r, 2);
    abortPrompt(r, true);
    closeResults(r);
    QVERIFY(runScript(r));
    QCOMPARE(readFile(QStringLiteral("Порядок.log")),
        expectedLog(QStringLiteral("Порядок"), { { 1, QStringLiteral("AC") } }));
}

void TestRun::emptyName()
{
    ModalResponder r;
    giveName(r, QString());
    decline(r, 1);
    abortPrompt(r, true);
    closeResults(r);
    QVERIFY(runScript(r));
    QCOMPARE(filesHere(), QStringList { QStringLiteral(".log") });
    const QByteArray log = readFile(QStringLiteral(".log"));
    QVERIFY(log.startsWith(cp1251::encode(QStringLiteral("Тестируемый(ая): \r\nБаллы по вопросам:\r\n"))));
}

void TestRun::namesStayInTheCurrentDirectory_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name"); // as the log's first line shows it
    QTest::addColumn<QString>("file");
    QTest::newRow("parent folder") << "../x"
                                   << "../x"
                                   << ".._x.log";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "/etc/passwd"
                                   << "_etc_passwd.log";
    QTest::newRow("slash alone") << "/"
                                 << "/"
                                 << "_.log";
    QTest::newRow("backslash") << "a\\b"
                               << "a\\b"
                               << "a_b.log";
    QTest::newRow("drive") << "C:x"
                           << "C:x"
                           << "C_x.log";
    QTest::newRow("Qt resource") << ":title.bmp"
                                 << ":title.bmp"
                                 << "_title.bmp.log";
    QTest::newRow("device name") << "CON"
                                 << "CON"
                                 << "_CON.log";
    QTest::newRow("outside the code page") << "Zoë中Ж"
                                           << "ZoЖ"
                                           << "ZoЖ.log";
}

void TestRun::namesStayInTheCurrentDirectory()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, file);
    ModalResponder r;
    giveName(r, typed);
    decline(r, 1);
    abortPrompt(r, true);
    closeResults(r);
    QVERIFY(runScript(r));
    QCOMPARE(filesHere(), QStringList { file });
    QCOMPARE(readFile(file), expectedLog(name, {}));
}

void TestRun::pastedLineBreakCannotSplitTheFirstLine()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Иван\r\nПетров"));
    ModalResponder r;
    r.then(nameDlg, [](QWidget *w) {
        act::type(w, QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        act::press(w, QStringLiteral("Да"));
    });
    decline(r, 1);
    abortPrompt(r, true);
    closeResults(r);
    QVERIFY(runScript(r));
    QCOMPARE(filesHere(), QStringList { QStringLiteral("ИванПетров.log") });
    QCOMPARE(readFile(QStringLiteral("ИванПетров.log")), expectedLog(QStringLiteral("ИванПетров"), {}));
}

void TestRun::logThatCannotBeCreated()
{
    // Tests run as root, so a read-only folder would not stop the file; a
    // folder standing where the log should be does.
    QVERIFY(QDir::current().mkdir(QStringLiteral("Гость.log")));
    ModalResponder r;
    giveName(r, QStringLiteral("Гость"));
    QString text;
    errorBox(r, &text);
    QVERIFY(runScript(r));
    QVERIFY2(text.contains(QStringLiteral("Гость.log")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Тестирование не начато")), qPrintable(text));
    QCOMPARE(filesHere(), QStringList { QStringLiteral("Гость.log") });
    QVERIFY(QDir(QStringLiteral("Гость.log")).isEmpty());
}

void TestRun::writeFailureIsToldOnceAndTheRunGoesOn()
{
#ifdef Q_OS_WIN
    QSKIP("needs /dev/full, a full disk that Windows does not have");
#endif
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), QStringLiteral("Гость.log")));
    ModalResponder r;
    giveName(r, QStringLiteral("Гость"));
    QString text;
    errorBox(r, &text);
    answer(r, 1, QStringLiteral("A"));
    answer(r, 2, QStringLiteral("A"));
    decline(r, 3);
    abortPrompt(r, true);
    QString shown;
    closeResults(r, [&](TOKBottomDlg1 *d) { shown = d->VaniarLab->text(); });
    QVERIFY(runScript(r));
    QVERIFY2(text.contains(QStringLiteral("Гость.log")) && text.contains(QStringLiteral("неполным")),
        qPrintable(text));
    const int vaniar = bank::questions()[0].answers[0].points[0] + bank::questions()[1].answers[0].points[0];
    QCOMPARE(shown, QString::number(vaniar));
}

void TestRun::killedRunKeepsEveryAcceptedQuestion_data()
{
    QTest::addColumn<int>("accepted");
    QTest::newRow("killed at the first question") << 0;
    QTest::newRow("killed after question 3") << 3;
    QTest::newRow("killed after question 49") << 49;
}

// The run happens in a child process that kills itself with SIGKILL once
// the question after the last accepted one is on screen.
void TestRun::killedRunKeepsEveryAcceptedQuestion()
{
    QFETCH(int, accepted);
    QProcess child;
    child.setWorkingDirectory(m_dir->path());
    child.start(QCoreApplication::applicationFilePath(), { killedRunFlag(), QString::number(accepted) });
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QList<Accepted> expected;
    for (int q = 1; q <= accepted; ++q)
        expected.append({ q, QStringLiteral("A") });
    QByteArray full = expectedLog(QStringLiteral("Убитый"), expected);
    const QByteArray header = cp1251::encode(QStringLiteral("Результаты тестирования:"));
    QCOMPARE(readFile(m_dir->filePath(QStringLiteral("Убитый.log"))), full.left(full.indexOf(header)));
}

// The child side of killedRunKeepsEveryAcceptedQuestion().
static int killedRun(int accepted)
{
    ModalResponder r;
    giveName(r, QStringLiteral("Убитый"));
    for (int q = 1; q <= accepted; ++q)
        answer(r, q, QStringLiteral("A"));
    r.then(
        questionDlg,
        [](QWidget *) {
#ifdef Q_OS_WIN
            // Windows' hard end, like SIGKILL: nothing of the process runs
            // any more. A status code QProcess reads as a crash.
            TerminateProcess(GetCurrentProcess(), 0xC000013A);
#else
            ::kill(::getpid(), SIGKILL);
#endif
        },
        caption(accepted + 1));
    startRun();
    return 3; // not reached
}

int main(int argc, char *argv[])
{
    Application app(argv[0]);
    QTemporaryDir workDir;
    if (!workDir.isValid())
        return 1;
    app.createForm(MainForm);
    MainForm->show();
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == killedRunFlag())
        return killedRun(QString::fromLocal8Bit(argv[2]).toInt());
    TestRun tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_testrun.moc"
