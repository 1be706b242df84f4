// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole test runs through the real menu, the real dialogs and their modal
// loops, each checked against the bytes of the log it leaves behind.

#include "log/logname.h"
#include "mainwindow/mainform.h"
#include "platform/cp1251.h"
#include "support/logholder.h"
#include "support/modalresponder.h"
#include "support/testmain.h"
#include "testing/questionbank.h"
#include "testing/resultsdialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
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

// The error box's label must show the whole text: no line wider than the
// label, the box no wider than the screen.
QString clippedText(QMessageBox *box)
{
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return QStringLiteral("no label");
    if (box->frameGeometry().width() > box->screen()->availableGeometry().width())
        return QStringLiteral("box wider than the screen: %1").arg(box->frameGeometry().width());
    const QFontMetrics metrics(label->font());
    for (const QString &line : label->text().split(u'\n')) {
        // Every piece between two places a line may break must fit.
        for (const QString &piece : line.split(QRegularExpression(QStringLiteral("[ \u200B]")))) {
            if (metrics.horizontalAdvance(piece) > label->contentsRect().width())
                return QStringLiteral("clipped: ") + piece;
        }
    }
    if (label->heightForWidth(label->contentsRect().width()) > label->contentsRect().height() + 1)
        return QStringLiteral("label too low for its lines");
    return {};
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
            if (const QString cut = clippedText(box); !cut.isEmpty())
                r.fail(QStringLiteral("the abort prompt: ") + cut);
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

// The usual end of a short run: "Нет" on question q, "Да" to the abort
// prompt, and the results closed.
void stopAt(ModalResponder &r, int q)
{
    decline(r, q);
    abortPrompt(r, true);
    closeResults(r);
}

// Takes down a chain of folders that the current folder lies at the bottom
// of, with whatever they hold, and goes back to `root`.
struct TakeDown {
    QList<QByteArray> &parts;
    QString root;
    ~TakeDown()
    {
        while (!parts.isEmpty()) {
            QDir here = QDir::current();
            const QStringList entries = here.entryList(QDir::Files | QDir::Hidden);
            for (const QString &e : entries)
                here.remove(e);
            for (const QString &d : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                here.rmdir(d);
            QDir::setCurrent(QStringLiteral(".."));
            QDir::current().rmdir(QString::fromUtf8(parts.takeLast()));
        }
        QDir::setCurrent(root);
    }
};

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
void errorBox(ModalResponder &r, QString *text = nullptr, QString *spoken = nullptr)
{
    r.then(
        messageBox,
        [&r, text, spoken](QWidget *w) {
            auto *box = static_cast<QMessageBox *>(w);
            if (box->icon() != QMessageBox::Critical || box->buttons().size() != 1)
                r.fail(QStringLiteral("not an error box: ") + box->text());
            if (const QString cut = clippedText(box); !cut.isEmpty())
                r.fail(box->text() + QStringLiteral(": ") + cut);
            // Without the zero-width spaces that only give the line places
            // to break.
            if (text)
                *text = box->text().remove(QChar(0x200B));
            // What a screen reader reads of the box: its label's text.
            if (spoken) {
                const auto labels = w->findChildren<QLabel *>();
                for (QLabel *label : labels) {
                    if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(label)) {
                        if (a->text(QAccessible::Name).contains(box->text()))
                            *spoken = a->text(QAccessible::Name);
                    }
                }
            }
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

QString limitedRunFlag()
{
    return QStringLiteral("--limited-run");
}

QString refusedRunFlag()
{
    return QStringLiteral("--refused-run");
}

// Types a text into the name box the way a paste does: through the
// clipboard and Ctrl+V.
void paste(QWidget *window, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    act::type(window, QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

// The name box gets `text` as the program is given it: pasted, set by a
// program (setText) or set through the accessibility interface a screen
// reader or an input tool uses.
void enterName(QWidget *window, const QString &how, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>();
    if (how == u"paste") {
        paste(window, text);
    } else if (how == u"setText") {
        edit->setText(text);
    } else if (how == u"accessible value") {
        QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, text);
    } else if (how == u"accessible insert") {
        QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->insertText(0, text);
    } else {
        act::typeText(edit, text);
    }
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
    void everyWindowOfARunOpensOverTheMainWindow();
    void everyWindowOfARunCarriesTheSmallIcon();
    void abortAtFirstQuestion();
    void abortAtLastQuestion();
    void completedRun();
    void secondRunStartsFromZeroInALogOfItsOwn();
    void answersAreLoggedInLetterOrder();
    void emptyName();
    void namesStayInTheCurrentDirectory_data();
    void namesStayInTheCurrentDirectory();
    void pastedLineBreakCannotSplitTheFirstLine();
    void logThatCannotBeCreated();
    void writeFailureIsToldOnceAndTheRunGoesOn();
    void folderThatTakesNoFilesSaysWhatToDo();
    void nameIsComposedFilteredThenCut_data();
    void nameIsComposedFilteredThenCut();
    void earlierLogIsKept();
    void unsafeLogIsRefused_data();
    void unsafeLogIsRefused();
    void deletedFolder();
    void deepFolder();
    void secondCopyIsRefused();
    void doubleClickIsOneClick();
    void noDisplay_data();
    void noDisplay();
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
        act::dismiss(w, how);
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
    QString text, spoken;
    errorBox(r, &text, &spoken);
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
    stopAt(r, 2);
    QVERIFY(runScript(r));
    QCOMPARE(text, QStringLiteral("Вы выбрали слишком много ответов"));
    // Question 1 allows three; the question comes back unticked.
    QCOMPARE(spoken,
        QStringLiteral("Вы выбрали слишком много ответов. Можно выбрать не больше трех ответов. "
                       "Все отметки сняты, выберите ответы заново."));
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
    stopAt(r, 2);
    QVERIFY(runScript(r));
    QCOMPARE(readFile(QStringLiteral("Нерешительный.log")),
        expectedLog(QStringLiteral("Нерешительный"), { { 1, QStringLiteral("B") } }));
}

// Each window of a run belongs to the main window it blocks, so the window
// system keeps it above that window: a click on the main window cannot bury
// it there.
void TestRun::everyWindowOfARunOpensOverTheMainWindow()
{
    const QString tooMany = QStringLiteral("ABCDEFGHIJKLM").left(bank::questions()[0].maxChoices + 1);
    ModalResponder r;
    QStringList strays;
    r.beforeEach([&](QWidget *w) {
        if (w->windowHandle()->transientParent() != MainForm->windowHandle())
            strays << w->windowTitle();
    });
    giveName(r, QStringLiteral("Гость"));
    answer(r, 1, tooMany);
    errorBox(r);
    answer(r, 1, QStringLiteral("A"));
    decline(r, 2);
    abortPrompt(r, false);
    stopAt(r, 2);
    QVERIFY(runScript(r));
    QCOMPARE(r.seen().size(), 9);
    QCOMPARE(strays, QStringList());
}

// Every window of a run carries the small icon, a title bar's 16 and a
// task switcher's 32 pixels, sharp at both, and not the main window's.
void TestRun::everyWindowOfARunCarriesTheSmallIcon()
{
    const QString tooMany = QStringLiteral("ABCDEFGHIJKLM").left(bank::questions()[0].maxChoices + 1);
    const QList<QSize> small = { QSize(16, 16), QSize(32, 32) };
    ModalResponder r;
    QStringList wrong;
    r.beforeEach([&](QWidget *w) {
        const QIcon icon = w->windowIcon();
        bool sharp = icon.availableSizes() == small;
        for (const QSize &size : small)
            sharp = sharp && icon.pixmap(size).size() == size;
        if (!sharp)
            wrong << w->windowTitle();
    });
    giveName(r, QStringLiteral("Гость"));
    answer(r, 1, tooMany);
    errorBox(r);
    answer(r, 1, QStringLiteral("A"));
    decline(r, 2);
    abortPrompt(r, true);
    closeResults(r);
    QVERIFY(runScript(r));
    QCOMPARE(r.seen().size(), 7);
    QCOMPARE(wrong, QStringList());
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
    stopAt(r, 50);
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

void TestRun::secondRunStartsFromZeroInALogOfItsOwn()
{
    ModalResponder first;
    giveName(first, QStringLiteral("Дважды"));
    answer(first, 1, QStringLiteral("ABC"));
    answer(first, 2, QStringLiteral("A"));
    stopAt(first, 3);
    QVERIFY(runScript(first));

    ModalResponder second;
    giveName(second, QStringLiteral("Дважды"));
    answer(second, 1, QStringLiteral("D"));
    stopAt(second, 2);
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
    stopAt(r, 2);
    QVERIFY(runScript(r));
    QCOMPARE(readFile(QStringLiteral("Порядок.log")),
        expectedLog(QStringLiteral("Порядок"), { { 1, QStringLiteral("AC") } }));
}

void TestRun::emptyName()
{
    ModalResponder r;
    giveName(r, QString());
    stopAt(r, 1);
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
    // clang-format off
    QTest::newRow("parent folder") << "../x" << "../x" << ".._x.log";
    QTest::newRow("absolute path") << "/etc/passwd" << "/etc/passwd" << "_etc_passwd.log";
    QTest::newRow("slash alone") << "/" << "/" << "_.log";
    QTest::newRow("backslash") << "a\\b" << "a\\b" << "a_b.log";
    QTest::newRow("drive") << "C:x" << "C:x" << "C_x.log";
    QTest::newRow("Qt resource") << ":title.bmp" << ":title.bmp" << "_title.bmp.log";
    QTest::newRow("device name") << "CON" << "CON" << "_CON.log";
    QTest::newRow("outside the code page") << "Zoë中Ж" << "ZoЖ" << "ZoЖ.log";
    // clang-format on
}

void TestRun::namesStayInTheCurrentDirectory()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, file);
    ModalResponder r;
    giveName(r, typed);
    stopAt(r, 1);
    QVERIFY(runScript(r));
    QCOMPARE(filesHere(), QStringList { file });
    QCOMPARE(readFile(file), expectedLog(name, {}));
}

void TestRun::pastedLineBreakCannotSplitTheFirstLine()
{
    ModalResponder r;
    r.then(nameDlg, [](QWidget *w) {
        paste(w, QStringLiteral("Иван\r\nПетров"));
        act::press(w, QStringLiteral("Да"));
    });
    stopAt(r, 1);
    QVERIFY(runScript(r));
    // The line break becomes a blank, so the words do not run together.
    QCOMPARE(filesHere(), QStringList { QStringLiteral("Иван Петров.log") });
    QCOMPARE(readFile(QStringLiteral("Иван Петров.log")), expectedLog(QStringLiteral("Иван Петров"), {}));
}

// Whatever way a name reaches the box, it is composed (NFC), filtered and
// then cut, so nothing in front of the name can push it out.
void TestRun::nameIsComposedFilteredThenCut_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    const QString emoji = QStringLiteral("\U0001F600");
    const QString longPaste = emoji.repeated(3000) + QStringLiteral("Иван ") + QString(3995, u'ж');
    QCOMPARE(longPaste.size(), 10000);
    const QString longName = QStringLiteral("Иван ") + QString(logname::MaxNameLength - 5, u'ж');
    const QString decomposed = QStringLiteral("И\u0306орк");
    for (const char *how : { "paste", "setText", "accessible value", "accessible insert" }) {
        // clang-format off
        QTest::addRow("%s: 10,000 characters, emoji first", how) << how << longPaste << longName;
        QTest::addRow("%s: 100 emoji, then Иван", how) << how << emoji.repeated(100) + QStringLiteral("Иван") << QStringLiteral("Иван");
        QTest::addRow("%s: decomposed Й", how) << how << decomposed << QStringLiteral("Йорк");
        QTest::addRow("%s: tab between words", how) << how << QStringLiteral("Анна\tМария") << QStringLiteral("Анна Мария");
        // clang-format on
    }
    QTest::newRow("typed: decomposed Й") << "type" << decomposed << QStringLiteral("Йорк");
}

void TestRun::nameIsComposedFilteredThenCut()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, name);
    ModalResponder r;
    QString shown;
    r.then(nameDlg, [&](QWidget *w) {
        enterName(w, how, text);
        shown = w->findChild<QLineEdit *>()->text();
        act::press(w, QStringLiteral("Да"));
    });
    stopAt(r, 1);
    QVERIFY(runScript(r));
    QCOMPARE(shown, name);
    QCOMPARE(cp1251::text(MainForm->TesterName), name);
    QCOMPARE(filesHere(), QStringList { name + QStringLiteral(".log") });
    QCOMPARE(readFile(name + QStringLiteral(".log")), expectedLog(name, {}));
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
    // A folder in the way is not a folder that takes no files.
    QVERIFY2(!text.contains(QStringLiteral("Протокол пишется в папку")), qPrintable(text));
    QCOMPARE(filesHere(), QStringList { QStringLiteral("Гость.log") });
    QVERIFY(QDir(QStringLiteral("Гость.log")).isEmpty());
}

// A file size limit (a disk that fills up) in a child process that would
// die of SIGXFSZ by default: the write error is told once, the run goes on
// to its results, and the log holds whole lines only.
void TestRun::writeFailureIsToldOnceAndTheRunGoesOn()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no per-process file size limit (and no SIGXFSZ)");
#else
    const QByteArray header
        = expectedLog(QStringLiteral("Гость"), {})
              .left(expectedLog(QStringLiteral("Гость"), {}).indexOf(cp1251::encode(u"Результаты")));
    const qint64 limit = header.size() + 60;
    QProcess child;
    child.setWorkingDirectory(m_dir->path());
    // The limit binds every file the child writes, and a Wayland client's
    // window buffers are files too: the child draws offscreen, whatever
    // window system the suite runs on.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([limit] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = rlim_t(limit);
        setrlimit(RLIMIT_FSIZE, &small);
    });
    child.start(QCoreApplication::applicationFilePath(), { limitedRunFlag() });
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QStringList said
        = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(said.size(), 2);
    QVERIFY2(said[0].contains(QStringLiteral("Гость.log")) && said[0].contains(QStringLiteral("неполным"))
            && said[0].contains(QStringLiteral("файл стал слишком большим")),
        qPrintable(said[0]));
    const auto &answers = bank::questions();
    int vaniar = 0;
    for (int q = 0; q < 5; ++q)
        vaniar += answers[q].answers[0].points[0];
    QCOMPARE(said[1], QString::number(vaniar));

    // Whole lines: the header and the first questions, nothing torn.
    QList<Accepted> all;
    for (int q = 1; q <= 5; ++q)
        all.append({ q, QStringLiteral("A") });
    const QByteArray full = expectedLog(QStringLiteral("Гость"), all);
    const QByteArray bytes = readFile(m_dir->filePath(QStringLiteral("Гость.log")));
    QVERIFY(bytes.size() <= limit);
    QVERIFY(bytes.startsWith(header));
    QVERIFY(full.startsWith(bytes));
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(full.mid(bytes.size()).startsWith(cp1251::encode(u"Вопрос ")));
#endif
}

// The child side of writeFailureIsToldOnceAndTheRunGoesOn(): five questions
// under a file size limit; prints the error box's text and the Vaniar total.
static int limitedRun()
{
    // The limit leaves room for the header and question 1: the flush after
    // question 2 fails.
    ModalResponder r;
    giveName(r, QStringLiteral("Гость"));
    answer(r, 1, QStringLiteral("A"));
    answer(r, 2, QStringLiteral("A"));
    QString text;
    errorBox(r, &text);
    for (int q = 3; q <= 5; ++q)
        answer(r, q, QStringLiteral("A"));
    decline(r, 6);
    abortPrompt(r, true);
    QString shown;
    closeResults(r, [&](TOKBottomDlg1 *d) { shown = d->VaniarLab->text(); });
    const bool finished = runScript(r);
    std::printf("%s\n%s\n", qPrintable(text.replace(u'\n', u' ')), qPrintable(shown));
    return finished ? 0 : 1;
}

// A folder the tester may not write in (the zip unpacked under Program
// Files): the box says what failed and where, and what to do about it, all
// of it seen whole. Root writes anywhere, so the run is a child process
// that gives up root first.
void TestRun::folderThatTakesNoFilesSaysWhatToDo()
{
#ifdef Q_OS_WIN
    QSKIP("Windows ignores a folder's read-only attribute, and a test cannot take a right away here");
#else
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Программа")));
    const QString folder = m_dir->filePath(QStringLiteral("Программа"));
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    QProcess child;
    child.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
    });
    child.start(QCoreApplication::applicationFilePath(), { refusedRunFlag() });
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QStringList said = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(said.size() >= 2);
    const QString &text = said[0];
    QVERIFY2(text.contains(QStringLiteral("Программа/Гость.log»: нет прав доступа.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Тестирование не начато.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Протокол пишется в папку, из которой запущена программа. "
                                          "Запустите программу из папки, где Вы можете создавать файлы")),
        qPrintable(text));
    QVERIFY2(said[1].isEmpty(), qPrintable(said[1]));
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
#endif
}

// The child side of folderThatTakesNoFilesSaysWhatToDo(): the name, then
// the error box; prints its text on one line and what of it is cut.
static int refusedRun()
{
    ModalResponder r;
    giveName(r, QStringLiteral("Гость"));
    QString text;
    QString problem;
    r.then(
        messageBox,
        [&](QWidget *w) {
            auto *box = static_cast<QMessageBox *>(w);
            text = box->text().remove(QChar(0x200B)).replace(u'\n', u' ');
            problem = clippedText(box);
            act::press(w, QStringLiteral("OK"));
        },
        QStringLiteral("Ошибка"));
    const bool finished = runScript(r);
    std::printf("%s\n%s\n", qPrintable(text), qPrintable(problem));
    return finished ? 0 : 1;
}

// An earlier log under the same file is never destroyed: not by a run that
// is aborted at its first question, not by a name that the file-name rules
// make into the same file.
void TestRun::earlierLogIsKept()
{
    ModalResponder first;
    giveName(first, QStringLiteral("a/b"));
    QList<Accepted> all;
    for (int q = 1; q <= bank::QuestionCount; ++q) {
        answer(first, q, QStringLiteral("A"));
        all.append({ q, QStringLiteral("A") });
    }
    closeResults(first);
    QVERIFY(runScript(first));
    const QByteArray complete = expectedLog(QStringLiteral("a/b"), all);
    QCOMPARE(readFile(QStringLiteral("a_b.log")), complete);

    for (const QString &name : { QStringLiteral("a:b"), QStringLiteral("a_b") }) {
        ModalResponder r;
        giveName(r, name);
        stopAt(r, 1);
        QVERIFY(runScript(r));
    }
    QCOMPARE(filesHere(),
        (QStringList {
            QStringLiteral("a_b.1.log"), QStringLiteral("a_b.2.log"), QStringLiteral("a_b.log") }));
    QCOMPARE(readFile(QStringLiteral("a_b.1.log")), complete);
    QCOMPARE(readFile(QStringLiteral("a_b.2.log")), expectedLog(QStringLiteral("a:b"), {}));
    QCOMPARE(readFile(QStringLiteral("a_b.log")), expectedLog(QStringLiteral("a_b"), {}));
}

// Refusals that keep the run from starting: the box names the file and
// the reason, and nothing in or out of the folder changes.
void TestRun::unsafeLogIsRefused_data()
{
    QTest::addColumn<QString>("planted"); // what stands under the log's name
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("link to a file outside") << "link" << "под этим именем уже есть ссылка на другое место";
    QTest::newRow("dangling link") << "dangling" << "под этим именем уже есть ссылка на другое место";
    QTest::newRow("named pipe") << "pipe" << "под этим именем уже есть именованный канал, а не обычный файл";
    // clang-format on
}

void TestRun::unsafeLogIsRefused()
{
    QFETCH(QString, planted);
    QFETCH(QString, reason);
#ifdef Q_OS_WIN
    QSKIP("links and named pipes under a file's name are tried on Windows in tst_testlog (where the system "
          "lets "
          "a test make them)");
#else
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim"));
    const QByteArray victimBytes = "someone else's file";
    if (planted == u"link") {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(victimBytes);
    }
    if (planted == u"pipe")
        QCOMPARE(::mkfifo("Гость.log", 0666), 0);
    else
        QCOMPARE(::symlink(QFile::encodeName(victim).constData(), "Гость.log"), 0);

    ModalResponder r;
    giveName(r, QStringLiteral("Гость"));
    QString text;
    errorBox(r, &text);
    QVERIFY(runScript(r));
    QCOMPARE(text,
        QStringLiteral("Не удалось создать протокол тестирования «%1»: %2.\nТестирование не начато.")
            .arg(QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/Гость.log")), reason));
    QCOMPARE(filesHere(), QStringList { QStringLiteral("Гость.log") });
    if (planted == u"link")
        QCOMPARE(readFile(victim), victimBytes);
    else if (planted == u"dangling")
        QVERIFY(!QFileInfo::exists(victim));
#endif
}

void TestRun::deletedFolder()
{
#ifdef Q_OS_WIN
    QSKIP("Windows does not let a folder be deleted while a program runs in it");
#else
    QVERIFY(QDir::current().mkdir(QStringLiteral("gone")));
    QVERIFY(QDir::setCurrent(QStringLiteral("gone")));
    QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("gone")));
    const bool atRootBefore = QFileInfo::exists(QStringLiteral("/Гость.log"));

    ModalResponder r;
    giveName(r, QStringLiteral("Гость"));
    QString text;
    errorBox(r, &text);
    QVERIFY(runScript(r));
    QCOMPARE(text,
        QStringLiteral("Не удалось создать протокол тестирования «Гость.log» в текущей папке: "
                       "папка удалена или недоступна.\nТестирование не начато."));
    QCOMPARE(QFileInfo::exists(QStringLiteral("/Гость.log")), atRootBefore);
    QVERIFY(QDir(m_dir->path()).isEmpty());
#endif
}

// A folder whose path is as long as the system allows: a name of 59 letters
// is still taken, and a box naming that folder shows it whole-ish, without
// running off its right edge.
void TestRun::deepFolder()
{
    QList<QByteArray> parts;
    const TakeDown takeDown { parts, m_dir->path() };
#ifdef Q_OS_WIN
    const qsizetype depth = 200; // Windows' limit is 260 characters for the whole path
#else
    const qsizetype depth = 4050;
#endif
    qsizetype length = QFile::encodeName(QDir::currentPath()).size();
    while (length < depth) {
        const QByteArray part(std::min<qsizetype>(100, depth - length - 1), 'd');
        QVERIFY(QDir::current().mkdir(QString::fromUtf8(part)));
        QVERIFY(QDir::setCurrent(QString::fromUtf8(part)));
        parts << part;
        length += 1 + part.size();
    }
    const QString name = QString(logname::MaxNameLength, u'Ж');
#ifndef Q_OS_WIN
    {
        ModalResponder r;
        giveName(r, name);
        stopAt(r, 1);
        QVERIFY(runScript(r));
        QCOMPARE(readFile(name + QStringLiteral(".log")), expectedLog(name, {}));
        QVERIFY(QFile::remove(name + QStringLiteral(".log")));
    }
#endif
    QVERIFY(QDir::current().mkdir(QStringLiteral("Гость.log")));
    ModalResponder r;
    giveName(r, QStringLiteral("Гость"));
    QString problem;
    QString text;
    r.then(
        messageBox,
        [&](QWidget *w) {
            auto *box = static_cast<QMessageBox *>(w);
            text = box->text();
            problem = clippedText(box);
            act::press(w, QStringLiteral("OK"));
        },
        QStringLiteral("Ошибка"));
    QVERIFY(runScript(r));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(text.contains(QStringLiteral("Гость.log»: под этим именем уже есть папка")), qPrintable(text));
}

// A second copy of the program writes the log: this one says so, does not
// start its run and leaves the other copy's log alone. The other copy is a
// real second process, on every system.
void TestRun::secondCopyIsRefused()
{
    // A Latin name: a command line in Windows' ANSI code page could not
    // carry a Cyrillic one to the other copy.
    QProcess holder;
    holder.setWorkingDirectory(m_dir->path());
    holder.start(
        QCoreApplication::applicationFilePath(), { logholder::holdLogFlag(), QStringLiteral("Gost.log") });
    QVERIFY(holder.waitForStarted());
    QVERIFY(logholder::waitUntilHolding(holder));
    const QByteArray held = readFile(QStringLiteral("Gost.log"));

    ModalResponder r;
    giveName(r, QStringLiteral("Gost"));
    QString text;
    errorBox(r, &text);
    QVERIFY(runScript(r));
    QCOMPARE(text,
        QStringLiteral("Тестирование не начато: протокол «%1» сейчас пишет другая копия программы.")
            .arg(QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/Gost.log"))));
    QCOMPARE(readFile(QStringLiteral("Gost.log")), held);
    QCOMPARE(filesHere(), QStringList { QStringLiteral("Gost.log") });

    holder.write("done\n");
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitCode(), 0);
}

// A double click on "Да" answers one question: the second click, which
// lands on the next question's dialog as soon as it is shown, is ignored.
// The clicks go through the window system's path, with their own times.
void TestRun::doubleClickIsOneClick()
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QVERIFY(interval > 50);
    auto click = [](QWidget *w, int timestamp) {
        auto *button = w->findChild<QPushButton *>(QStringLiteral("OKBtn"));
        QWindow *window = w->windowHandle();
        const QPointF local = button->mapTo(w, button->rect().center());
        const QPointF global = button->mapToGlobal(button->rect().center());
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
            Qt::NoModifier, timestamp);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
            Qt::NoModifier, timestamp + 20);
    };
    const int start = QTest::lastMouseTimestamp + 10000;
    ModalResponder r;
    giveName(r, QStringLiteral("Двойной"));
    r.then(
        questionDlg,
        [&](QWidget *w) {
            act::tick(w, QStringLiteral("A"));
            click(w, start);
        },
        caption(1));
    QStringList ticked;
    r.then(
        questionDlg,
        [&](QWidget *w) {
            // The second half of the double click, then a key press: the
            // first is ignored, the key is not.
            click(w, start + interval / 3);
            if (w->isVisible())
                act::tick(w, QStringLiteral("B"));
            QTest::keyClick(w, Qt::Key_Return);
        },
        caption(2));
    stopAt(r, 3);
    QVERIFY(runScript(r));
    QTest::lastMouseTimestamp = start + 10000;
    QCOMPARE(readFile(QStringLiteral("Двойной.log")),
        expectedLog(QStringLiteral("Двойной"), { { 1, QStringLiteral("A") }, { 2, QStringLiteral("B") } }));
}

// Without any display the program says so in one line, in Russian and
// English, and ends with a non-zero exit code instead of Qt's abort.
void TestRun::noDisplay_data()
{
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, or empty for none
    QTest::addColumn<QString>("display"); // DISPLAY, or empty for none
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // clang-format off
    QTest::newRow("no DISPLAY, no WAYLAND_DISPLAY") << "" << "";
    QTest::newRow("an X display nobody serves") << "" << ":99.0";
    // clang-format on
#endif
    // clang-format off
    QTest::newRow("a platform that is not there") << "nosuchplatform" << "";
    // clang-format on
}

void TestRun::noDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
#ifdef Q_OS_WIN
    QSKIP(
        "a Windows desktop always has a display, and under Wine a static Windows Qt started its own platform "
        "whatever QT_QPA_PLATFORM said");
    const QString executable = QStringLiteral("kvarelin.exe");
#else
    const QString executable = QStringLiteral("kvarelin");
#endif
    // Beside the tests (as Windows builds keep them) or in the app folder.
    QString program = QCoreApplication::applicationDirPath() + u'/' + executable;
    if (!QFileInfo::exists(program))
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/") + executable;
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        env.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(m_dir->path());
    child.start(program, {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    const QString said = QString::fromUtf8(child.readAllStandardError());
    QCOMPARE(said.count(u'\n'), 1);
    QVERIFY2(said.startsWith(QStringLiteral("Кварелину нужен графический экран: ")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral(". Kvarelin needs a graphical display: ")), qPrintable(said));
    QVERIFY(filesHere().isEmpty());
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
#ifdef Q_OS_WIN
    QCOMPARE(child.exitCode(), 9);
#else
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
#endif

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
            TerminateProcess(GetCurrentProcess(), 9);
#else
            ::kill(::getpid(), SIGKILL);
#endif
        },
        caption(accepted + 1));
    startRun();
    return 3; // not reached
}

KV_GUI_TEST_MAIN(TestRun,
    testmain::ChildMode { killedRunFlag(), 1, [](const QStringList &a) { return killedRun(a[0].toInt()); } },
    testmain::ChildMode { limitedRunFlag(), 0, [](const QStringList &) { return limitedRun(); } },
    testmain::ChildMode { refusedRunFlag(), 0, [](const QStringList &) { return refusedRun(); } },
    testmain::ChildMode {
        logholder::holdLogFlag(), 1, [](const QStringList &a) { return logholder::holdLog(a[0]); } })

#include "tst_testrun.moc"
