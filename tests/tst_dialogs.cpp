// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three dialogs of a test run on their own: what they show, what their
// buttons and keys do, and what they hand back to the main window.

#include "log/logformat.h"
#include "mainwindow/mainform.h"
#include "platform/cp1251.h"
#include "platform/messagebox.h"
#include "support/centring.h"
#include "support/modalresponder.h"
#include "support/testmain.h"
#include "support/wholetext.h"
#include "testing/answerbox.h"
#include "testing/namedialog.h"
#include "testing/questionbank.h"
#include "testing/questiondialog.h"
#include "testing/resultsdialog.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

TQuestion makeQuestion(const QString &text, const QStringList &answers, int max = 3)
{
    TQuestion q = {};
    cp1251::setText(q.Caption, QStringLiteral("Вопрос N7"));
    cp1251::setText(q.Question, text);
    q.MaxChoices = max;
    for (int k = 0; k < answers.size(); ++k)
        cp1251::setText(q.Choices[k], answers[k]);
    return q;
}

// Where a label's text is drawn, in the label's own coordinates.
QRect textRect(const QLabel *label)
{
    return label->fontMetrics().boundingRect(label->contentsRect(), int(label->alignment()), label->text());
}

QStringList letters(int n)
{
    QStringList answers;
    for (int k = 0; k < n; ++k)
        answers << QStringLiteral("Ответ %1").arg(QChar(u'A' + k));
    return answers;
}

// Shows the dialog modally, lets `script` act on it, and returns the result.
int runModal(ModalForm &dialog, std::function<void(QWidget *)> script)
{
    ModalResponder responder;
    responder.then(QString::fromLatin1(dialog.metaObject()->className()), std::move(script));
    const int result = dialog.showModal();
    if (!responder.finished())
        QTest::qFail(qPrintable(responder.report()), __FILE__, __LINE__);
    return result;
}

QString boxesTicked(const TOKBottomDlg &dialog)
{
    QString ticked;
    for (int k = 0; k < MaxAnswers; ++k) {
        if (dialog.choiceBox(k)->isChecked())
            ticked += QChar(u'A' + k);
    }
    return ticked;
}

QString flagsSet()
{
    QString set;
    for (int k = 0; k < MaxAnswers; ++k) {
        if (MainForm->Chosen[k])
            set += QChar(u'A' + k);
    }
    return set;
}

// A palette from qt6ct's colour scheme line (its roles in QPalette's order).
QPalette schemePalette(const QString &colours)
{
    QPalette palette;
    const QStringList list = colours.split(QStringLiteral(", "));
    for (int role = 0; role < list.size() && role < QPalette::NColorRoles; ++role)
        palette.setColor(QPalette::ColorRole(role), QColor(list[role]));
    return palette;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();

    void questionShowsItsAnswers_data();
    void questionShowsItsAnswers();
    void emptyAnswerAmongAToDStillShows();
    void lineFeedGivesTwoLinesAboveTheAnswers();
    void everyBankQuestionFitsItsDialog_data();
    void everyBankQuestionFitsItsDialog();
    void questionOpensOnDaWithLetterTabOrder();
    void questionButtonsAndKeys_data();
    void questionButtonsAndKeys();
    void enterConfirmsOnEveryDesktop_data();
    void enterConfirmsOnEveryDesktop();

    void nameIsCopiedOnConfirm_data();
    void nameIsCopiedOnConfirm();
    void nameUntouchedWhenCancelled_data();
    void nameUntouchedWhenCancelled();
    void nameKeepsOnlyWhatTheLogCanHold();
    void nameEditIsLabelledForScreenReaders();

    void resultsKeys_data();
    void resultsKeys();
    void resultsTotalsAreOnTheAccessibilityBus();
    void resultsNoteIsTheLogsClosingLines();
    void everyTextOfTheResultsIsWhole_data();
    void everyTextOfTheResultsIsWhole();
    void everyTextOfTheNameDialogIsWhole();

    void questionMaximumSpokenInRussian_data();
    void questionMaximumSpokenInRussian();
    void questionTellsHowManyAnswers_data();
    void questionTellsHowManyAnswers();
    void clickAnywhereOnAnAnswerBoxTicksIt_data();
    void clickAnywhereOnAnAnswerBoxTicksIt();
    void dialogsCentredAtEveryShowing_data();
    void dialogsCentredAtEveryShowing();
    void messageBoxesCentredByTheirFrame_data();
    void messageBoxesCentredByTheirFrame();
    void messageBoxTextComesWithItsButton();
    void contrastAsWcagMeasuresIt_data();
    void contrastAsWcagMeasuresIt();
    void edgeContrastOfADrawnBox();
    void answerBoxesStandOutOnDarkPalettes_data();
    void answerBoxesStandOutOnDarkPalettes();
    void focusedAnswerStandsOutOnDarkPalettes_data();
    void focusedAnswerStandsOutOnDarkPalettes();
};

void TestDialogs::init()
{
    MainForm->ClearAnswers();
}

void TestDialogs::questionShowsItsAnswers_data()
{
    QTest::addColumn<int>("answers");
    QTest::newRow("four, the fewest") << 4;
    QTest::newRow("ten, like question 1") << 10;
    QTest::newRow("thirteen, every box") << 13;
}

void TestDialogs::questionShowsItsAnswers()
{
    QFETCH(int, answers);
    TOKBottomDlg dialog(nullptr, makeQuestion(QStringLiteral("Ваш любимый цвет (max:3)"), letters(answers)));
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Вопрос N7"));
    QCOMPARE(dialog.QuestionText->text(), QStringLiteral("Ваш любимый цвет (max:3)"));
    for (int k = 0; k < MaxAnswers; ++k) {
        QCheckBox *box = dialog.choiceBox(k);
        QCOMPARE(box->isVisible(), k < answers);
        QVERIFY(!box->isChecked());
        if (k < answers)
            QCOMPARE(box->text(), letters(answers)[k]);
    }
    QCOMPARE(dialog.size(), QSize(424, 384));
}

void TestDialogs::emptyAnswerAmongAToDStillShows()
{
    TOKBottomDlg dialog(nullptr,
        makeQuestion(QStringLiteral("Вопрос (max:1)"),
            { QStringLiteral("а"), QString(), QStringLiteral("в"), QStringLiteral("г") }));
    dialog.show();
    QVERIFY(dialog.ChoiceB->isVisible());
    QVERIFY(dialog.ChoiceB->text().isEmpty());
    QVERIFY(!dialog.ChoiceE->isVisible());
}

void TestDialogs::lineFeedGivesTwoLinesAboveTheAnswers()
{
    TOKBottomDlg dialog(
        nullptr, makeQuestion(QStringLiteral("Что Вы сделаете, если результаты\n(max:2)"), letters(7)));
    dialog.show();
    const QRect drawn = textRect(dialog.QuestionText);
    QVERIFY2(
        drawn.height() >= 2 * dialog.QuestionText->fontMetrics().height(), "the text should take two lines");
    QVERIFY(dialog.QuestionText->contentsRect().contains(drawn));
    QVERIFY(dialog.QuestionText->geometry().bottom() < dialog.ChoiceA->geometry().top());
}

void TestDialogs::everyBankQuestionFitsItsDialog_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= bank::QuestionCount; ++n)
        QTest::addRow("question %d", n) << n;
}

// In the program's own font: the question's text fits its label, which
// stays inside the frame, left of the buttons and above the first answer;
// no answer is wider than its box.
void TestDialogs::everyBankQuestionFitsItsDialog()
{
    QFETCH(int, number);
    TQuestion q;
    fillQuestion(q, number);
    TOKBottomDlg dialog(nullptr, q);
    dialog.show();
    QLabel *label = dialog.QuestionText;
    QVERIFY2(label->contentsRect().contains(textRect(label)), qPrintable(label->text()));
    const QRect place = label->geometry();
    QVERIFY(place.right() < dialog.Bevel1->geometry().right() - 4);
    QVERIFY(place.bottom() < dialog.ChoiceA->geometry().top());
    QVERIFY(place.right() < dialog.OKBtn->x());
    for (int k = 0; k < MaxAnswers; ++k) {
        QCheckBox *box = dialog.choiceBox(k);
        if (box->isVisible())
            QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
    }
    const QString faults = wholetext::problems(&dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void TestDialogs::questionOpensOnDaWithLetterTabOrder()
{
    TOKBottomDlg dialog(nullptr, makeQuestion(QStringLiteral("Вопрос (max:2)"), letters(13)));
    runModal(dialog, [&](QWidget *window) {
        QCOMPARE(QApplication::focusWidget(), dialog.OKBtn);
        QStringList order;
        for (int i = 0; i < 15; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order.join(u' '),
            QStringLiteral("OKBtn CancelBtn ChoiceA ChoiceB ChoiceC ChoiceD ChoiceE ChoiceF "
                           "ChoiceG ChoiceH ChoiceI ChoiceJ ChoiceK ChoiceL ChoiceM"));
        QCOMPARE(QApplication::focusWidget(), dialog.OKBtn);
        act::press(window, QStringLiteral("Да"));
    });
}

void TestDialogs::questionButtonsAndKeys_data()
{
    QTest::addColumn<QString>("tick");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("ticksAfter");

    // Before each row the count is 99 and flag F is set, so that what each
    // way of closing leaves alone shows.
    // clang-format off
    QTest::newRow("Да with A, C and K") << "ACK" << "Да" << 1 << 3 << "ACFK" << "ACK";
    QTest::newRow("ticked M then L") << "ML" << "Да" << 1 << 2 << "FLM" << "LM";
    QTest::newRow("Да with nothing") << "" << "Да" << 1 << 0 << "F" << "";
    QTest::newRow("Да with more than the maximum") << "ABCDE" << "Да" << 1 << 5 << "ABCDEF" << "ABCDE";
    QTest::newRow("Нет after ticking") << "AB" << "Нет" << 2 << 0 << "F" << "";
    QTest::newRow("Escape on an answer box") << "AB" << "Escape" << 2 << 0 << "F" << "";
    QTest::newRow("Enter on an answer box") << "AB" << "Enter" << 1 << 2 << "ABF" << "AB";
    QTest::newRow("Enter on Нет") << "AB" << "Enter on Нет" << 2 << 0 << "F" << "";
    QTest::newRow("close button after ticking") << "AB" << "close" << 2 << 99 << "F" << "AB";
    // clang-format on
}

void TestDialogs::questionButtonsAndKeys()
{
    QFETCH(QString, tick);
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(int, count);
    QFETCH(QString, flags);
    QFETCH(QString, ticksAfter);

    MainForm->ChosenCount = 99;
    MainForm->Chosen[5] = true;
    TOKBottomDlg dialog(nullptr, makeQuestion(QStringLiteral("Вопрос (max:3)"), letters(13)));
    const int got = runModal(dialog, [&](QWidget *window) {
        act::tick(window, tick);
        if (how == u"Enter on Нет") {
            dialog.CancelBtn->setFocus();
            act::dismiss(window, QStringLiteral("Enter"));
        } else {
            act::dismiss(window, how);
        }
    });
    QCOMPARE(got, result);
    QCOMPARE(MainForm->ChosenCount, count);
    QCOMPARE(flagsSet(), flags);
    QCOMPARE(boxesTicked(dialog), ticksAfter);
}

void TestDialogs::enterConfirmsOnEveryDesktop_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("flags");

    // Keys after the dialog opens on "Да": Tab moves on, "space" ticks the
    // focused box, "Enter" is Return and "keypad" the keypad's Enter.
    QTest::newRow("Enter on an unticked answer") << "Tab Tab Enter" << 1 << "";
    QTest::newRow("Enter on a ticked answer") << "Tab Tab space Enter" << 1 << "A";
    QTest::newRow("keypad Enter on the third answer") << "Tab Tab Tab space Tab space keypad" << 1 << "BC";
    QTest::newRow("Space on an answer only ticks") << "Tab Tab Tab space space space Enter" << 1 << "B";
    QTest::newRow("Enter on Нет") << "Tab Tab space Tab Tab Tab Tab Tab Enter" << 2 << "";
}

// Enter on an answer box presses "Да", whatever keys the platform theme
// lets press a focused button: GNOME's theme (Qt's own and the GTK one)
// names Return and Enter too, so without care a focused box would tick on
// Enter and the question would never be confirmed. Run under
// XDG_CURRENT_DESKTOP=GNOME it first makes sure that theme is in force.
void TestDialogs::enterConfirmsOnEveryDesktop()
{
    QFETCH(QString, keys);
    QFETCH(int, result);
    QFETCH(QString, flags);

    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QStringLiteral("GNOME"))) {
        // A plain dialog of Qt's own, to see what the theme does.
        QDialog plain;
        auto *box = new QCheckBox(QStringLiteral("Ответ"), &plain);
        auto *ok = new QPushButton(QStringLiteral("Да"), &plain);
        ok->setDefault(true);
        ok->move(0, 30);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY2(box->isChecked() && plain.isVisible(),
            "the GNOME theme is not in force (Enter does not press a focused check box), "
            "so this run shows nothing");
    }

    MainForm->ChosenCount = 99;
    TOKBottomDlg dialog(nullptr, makeQuestion(QStringLiteral("Вопрос (max:3)"), letters(4)));
    const int got = runModal(dialog, [&](QWidget *window) {
        for (const QString &key : keys.split(u' ')) {
            if (key == u"Tab")
                act::key(window, Qt::Key_Tab);
            else if (key == u"space")
                act::key(window, Qt::Key_Space);
            else if (key == u"Enter")
                act::key(window, Qt::Key_Return);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        }
    });
    QCOMPARE(got, result);
    QCOMPARE(flagsSet(), flags);
    QCOMPARE(MainForm->ChosenCount, flags.size());
}

void TestDialogs::nameIsCopiedOnConfirm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("Enter at once: empty") << "" << "";
    QTest::newRow("Cyrillic name") << "Гость" << "Гость";
    QTest::newRow("blanks kept") << "  Ёлка  " << "  Ёлка  ";
    QTest::newRow("file-name characters kept") << "a/b\\c:d*?" << "a/b\\c:d*?";
    QTest::newRow("59 characters") << QString(59, u'Щ') << QString(59, u'Щ');
    QTest::newRow("70 typed, 59 kept") << QString(70, u'ю') << QString(59, u'ю');
    // clang-format on
}

void TestDialogs::nameIsCopiedOnConfirm()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    cp1251::setText(MainForm->TesterName, QStringLiteral("старое"));
    TInsertNameDlg dialog;
    const int result = runModal(dialog, [&](QWidget *window) {
        QCOMPARE(QApplication::focusWidget(), dialog.OKBtn);
        if (!typed.isEmpty())
            act::type(window, typed);
        act::key(window, Qt::Key_Return);
    });
    QCOMPARE(result, ModalOk);
    QCOMPARE(cp1251::text(MainForm->TesterName), name);
    QCOMPARE(MainForm->TesterName[59], '\0');
}

void TestDialogs::nameUntouchedWhenCancelled_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Нет") << "Нет";
    QTest::newRow("Escape in the edit box") << "Escape";
    QTest::newRow("close button") << "close";
}

void TestDialogs::nameUntouchedWhenCancelled()
{
    QFETCH(QString, how);
    cp1251::setText(MainForm->TesterName, QStringLiteral("Прежний"));
    TInsertNameDlg dialog;
    const int result = runModal(dialog, [&](QWidget *window) {
        act::type(window, QStringLiteral("Новый"));
        act::dismiss(window, how);
    });
    QCOMPARE(result, ModalCancel);
    QCOMPARE(cp1251::text(MainForm->TesterName), QStringLiteral("Прежний"));
}

void TestDialogs::nameKeepsOnlyWhatTheLogCanHold()
{
    TInsertNameDlg dialog;
    dialog.show();
    QLineEdit *edit = dialog.Edit1;
    edit->setFocus();

    act::typeText(edit, QStringLiteral("Ан中на"));
    QCOMPARE(edit->text(), QStringLiteral("Анна"));

    edit->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Первая\r\nвторая\tстрока \U0001F600«ок»"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("Первая вторая строка «ок»"));

    // Pasting far too much still leaves at most 59 characters.
    edit->clear();
    QGuiApplication::clipboard()->setText(QString(200, u'ж'));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text().size(), 59);
}

void TestDialogs::nameEditIsLabelledForScreenReaders()
{
    TInsertNameDlg dialog;
    dialog.show();
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(dialog.Edit1);
    QVERIFY(edit);
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Введите свое имя"));
}

void TestDialogs::resultsKeys_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "OK" << 1;
    QTest::newRow("Enter") << "Enter" << 1;
    QTest::newRow("Escape does nothing, then OK") << "Escape" << 1;
    QTest::newRow("close button") << "close" << 2;
}

void TestDialogs::resultsKeys()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    TOKBottomDlg1 dialog;
    ModalResponder responder;
    responder.then(QStringLiteral("TOKBottomDlg1"), [&](QWidget *window) {
        QCOMPARE(QApplication::focusWidget(), dialog.OKBtn);
        act::dismiss(window, how);
    });
    if (how == u"Escape") {
        responder.thenSame(QStringLiteral("TOKBottomDlg1"), [&](QWidget *window) {
            QVERIFY2(window->isVisible(), "Escape closed the results");
            act::press(window, QStringLiteral("OK"));
        });
    }
    QCOMPARE(dialog.showModal(), result);
    QVERIFY2(responder.finished(), qPrintable(responder.report()));
}

void TestDialogs::resultsTotalsAreOnTheAccessibilityBus()
{
    // Through the real driver's way of filling: the value labels' texts,
    // set before the dialog shows.
    TOKBottomDlg1 dialog;
    const QList<QPair<QLabel *, QString>> rows = {
        { dialog.VaniarLab, QStringLiteral("Ваниар") },
        { dialog.NoldorLab, QStringLiteral("Нолдор") },
        { dialog.TeleriLab, QStringLiteral("Тэлери") },
        { dialog.SindarLab, QStringLiteral("Синдар") },
        { dialog.NandorLab, QStringLiteral("Нандор") },
        { dialog.AvariLab, QStringLiteral("Авари") },
        { dialog.ElleriLab, QStringLiteral("Эллери Ахэ") },
    };
    const QStringList totals = { "12", "-35", "0", "1", "22", "-114", "11" };
    const QStringList spoken
        = { "12 баллов", "-35 баллов", "0 баллов", "1 балл", "22 балла", "-114 баллов", "11 баллов" };
    for (int p = 0; p < rows.size(); ++p)
        rows[p].first->setText(totals[p]);
    dialog.show();

    // What a screen reader walks: every object of the dialog's tree.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&dialog);
    QVERIFY(window);
    QStringList names;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        names << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(window);
    QStringList expected;
    for (int p = 0; p < rows.size(); ++p) {
        const QString total = rows[p].second + QStringLiteral(": ") + spoken[p];
        expected << total;
        QVERIFY2(names.contains(total), qPrintable(total + QStringLiteral(" not in ") + names.join(u'|')));
        QCOMPARE(QAccessible::queryAccessibleInterface(rows[p].first)->text(QAccessible::Name), total);
        // What a sighted tester reads stays the bare number.
        QCOMPARE(rows[p].first->text(), totals[p]);
    }
    // Orca reads the dialog's description on opening: all seven, in order.
    QCOMPARE(window->text(QAccessible::Description), expected.join(QStringLiteral(", ")) + u'.');
}

// The results window's note on how to read the totals carries the very
// words the log ends with, line for line: the two are written apart (the
// window's description and logformat.h), and must not drift apart.
void TestDialogs::resultsNoteIsTheLogsClosingLines()
{
    TOKBottomDlg1 dialog;
    const QStringList shown { dialog.Label3->text(), dialog.Label4->text(), dialog.Label5->text() };
    const auto &closing = logformat::closingLines();
    QCOMPARE(shown, QStringList(closing.begin(), closing.end()));
}

void TestDialogs::everyTextOfTheResultsIsWhole_data()
{
    QTest::addColumn<QList<int>>("totals");
    QTest::newRow("the worked example") << QList<int> { 50, 45, 25, 40, 45, 10, -6 };
    // The widest a total can be: four digits and a minus.
    QTest::newRow("four digits and a sign") << QList<int> { -1195, -2814, -2597, -1000, -1888, -2222, -2814 };
    QTest::newRow("four digits") << QList<int> { 1195, 2814, 2597, 1000, 1888, 2222, 2814 };
}

// Every label of the results, the fixed lines and the seven totals as the
// driver writes them, is seen whole in the program's font: no line cut at
// the frame, no name running into its value, no line over the next.
void TestDialogs::everyTextOfTheResultsIsWhole()
{
    QFETCH(QList<int>, totals);
    TOKBottomDlg1 dialog;
    const QList<QLabel *> values = { dialog.VaniarLab, dialog.NoldorLab, dialog.TeleriLab, dialog.SindarLab,
        dialog.NandorLab, dialog.AvariLab, dialog.ElleriLab };
    for (qsizetype p = 0; p < values.size(); ++p)
        values[p]->setText(QString::asprintf("%d", totals[p]));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString faults = wholetext::problems(&dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QCOMPARE(QFontInfo(dialog.Label1->font()).pixelSize(), 11);
}

void TestDialogs::everyTextOfTheNameDialogIsWhole()
{
    TInsertNameDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString faults = wholetext::problems(&dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void TestDialogs::questionMaximumSpokenInRussian_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("words");
    const char *const numbers[] = { "одного ответа", "двух ответов", "трех ответов", "четырех ответов",
        "пяти ответов", "шести ответов", "семи ответов", "восьми ответов", "девяти ответов", "десяти ответов",
        "одиннадцати ответов", "двенадцати ответов", "тринадцати ответов" };
    // clang-format off
    for (int n = 1; n <= 13; ++n)
        QTest::addRow("max %d", n) << n << QStringLiteral("можно выбрать не больше ") + QString::fromUtf8(numbers[n - 1]);
    // clang-format on
}

// A screen reader hears the maximum in Russian words, where the tester
// sees "(max:N)"; a two-line question is spoken as one line.
void TestDialogs::questionMaximumSpokenInRussian()
{
    QFETCH(int, max);
    QFETCH(QString, words);
    const QString text = QStringLiteral("Что вы делаете\nпо вечерам? (max:%1)").arg(max);
    TOKBottomDlg dialog(nullptr, makeQuestion(text, letters(13), max));
    dialog.show();
    QCOMPARE(dialog.QuestionText->text(), text);
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(dialog.QuestionText);
    QVERIFY(label);
    // The 13 answers counted first, then the maximum without its noun, which
    // the count has just said: in the question and as the description.
    const QString answers = QStringLiteral("13 ответов, ") + words.section(u' ', 0, -2);
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Что вы делаете по вечерам? (%1)").arg(answers));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&dialog);
    QCOMPARE(window->text(QAccessible::Description), answers);
}

void TestDialogs::questionTellsHowManyAnswers_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("description");
    QTest::newRow("4, max 2") << 4 << 2 << "4 ответа, можно выбрать не больше двух";
    QTest::newRow("5, max 1") << 5 << 1 << "5 ответов, можно выбрать не больше одного";
    QTest::newRow("11, max 4") << 11 << 4 << "11 ответов, можно выбрать не больше четырех";
    QTest::newRow("13, max 13") << 13 << 13 << "13 ответов, можно выбрать не больше тринадцати";
}

// A blind tester learns on opening how many answers there are to go
// through: the dialog's description counts the answers that show.
void TestDialogs::questionTellsHowManyAnswers()
{
    QFETCH(int, answers);
    QFETCH(int, max);
    QFETCH(QString, description);
    TOKBottomDlg dialog(
        nullptr, makeQuestion(QStringLiteral("Вопрос (max:%1)").arg(max), letters(answers), max));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&dialog);
    QCOMPARE(window->text(QAccessible::Description), description);

    // Question 1 of the bank, as the tester meets it.
    TQuestion first = {};
    fillQuestion(first, 1);
    TOKBottomDlg bankDialog(nullptr, first);
    QCOMPARE(QAccessible::queryAccessibleInterface(&bankDialog)->text(QAccessible::Description),
        QStringLiteral("10 ответов, можно выбрать не больше трех"));
}

void TestDialogs::clickAnywhereOnAnAnswerBoxTicksIt_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("on the tick mark") << 6 << 8;
    QTest::newRow("on the short text") << 30 << 8;
    QTest::newRow("far right of the text") << 250 << 8;
    QTest::newRow("right end") << 328 << 8;
    QTest::newRow("bottom right corner") << 328 << 16;
    QTest::newRow("top left corner") << 0 << 0;
}

// The box is 329 × 17 as the window describes it; a click anywhere on it
// ticks it, a second click unticks it.
void TestDialogs::clickAnywhereOnAnAnswerBoxTicksIt()
{
    QFETCH(int, x);
    QFETCH(int, y);
    TOKBottomDlg dialog(
        nullptr, makeQuestion(QStringLiteral("Вопрос (max:3)"), { "Да", "Нет", "Иногда", "Не знаю" }));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCheckBox *box = dialog.choiceBox(1);
    QCOMPARE(box->size(), QSize(329, 17));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, y));
    QVERIFY(box->isChecked());
    QCOMPARE(boxesTicked(dialog), QStringLiteral("B"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, y));
    QVERIFY(!box->isChecked());
}

void TestDialogs::dialogsCentredAtEveryShowing_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("question") << "TOKBottomDlg";
    QTest::newRow("name") << "TInsertNameDlg";
    QTest::newRow("results") << "TOKBottomDlg1";
}

// As the driver does it: a new dialog for every showing, and also the same
// one shown again after it was moved. Each time the whole frame sits in
// the middle of the screen's available area.
void TestDialogs::dialogsCentredAtEveryShowing()
{
    QFETCH(QString, dialog);
    auto make = [&]() -> std::unique_ptr<ModalForm> {
        if (dialog == u"TOKBottomDlg")
            return std::make_unique<TOKBottomDlg>(
                nullptr, makeQuestion(QStringLiteral("Вопрос (max:3)"), letters(10)));
        if (dialog == u"TInsertNameDlg")
            return std::make_unique<TInsertNameDlg>();
        return std::make_unique<TOKBottomDlg1>();
    };
    std::unique_ptr<ModalForm> kept = make();
    for (int showing = 1; showing <= 4; ++showing) {
        std::unique_ptr<ModalForm> fresh;
        ModalForm *form = kept.get();
        if (showing % 2 == 1) {
            fresh = make();
            form = fresh.get();
        }
        QRect frame;
        QPoint centre;
        runModal(*form, [&](QWidget *w) {
            frame = frameNow(w);
            centre = w->screen()->availableGeometry().center();
            w->move(w->pos() + QPoint(-41, 29));
            act::closeByTitleBar(w);
        });
        const QString off = offCentre(frame, centre);
        QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("showing %1: ").arg(showing) + off));
    }
}

void TestDialogs::messageBoxesCentredByTheirFrame_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<unsigned>("style");
    QTest::newRow("too many answers")
        << "Вы выбрали слишком много ответов" << (msgbox::IconError | msgbox::Ok);
    QTest::newRow("abort prompt") << "Прервать тестирование?" << (msgbox::YesNo | msgbox::IconQuestion);
    QTest::newRow("two long lines") << QStringLiteral("Не удалось создать протокол тестирования «%1»: "
                                                      "нет места.\nТестирование не начато.")
                                           .arg(QString(120, u'ы'))
                                    << (msgbox::IconError | msgbox::Ok);
}

// A message box, sized for its text only as it is shown, sits with its
// whole frame in the middle of the screen, like every dialog, each time.
void TestDialogs::messageBoxesCentredByTheirFrame()
{
    QFETCH(QString, text);
    QFETCH(unsigned, style);
    for (int showing = 1; showing <= 2; ++showing) {
        ModalResponder responder;
        QRect frame;
        QPoint centre;
        responder.then(QStringLiteral("QMessageBox"), [&](QWidget *w) {
            // A window manager may frame the box a moment after it is
            // active; the box is looked at once that is over.
            QTest::qWait(400);
            frame = frameNow(w);
            centre = w->screen()->availableGeometry().center();
            act::key(w, Qt::Key_Escape);
        });
        msgbox::show(text, QStringLiteral("Ошибка"), style);
        QVERIFY2(responder.finished(), qPrintable(responder.report()));
        QVERIFY2((frame.center() - centre).manhattanLength() <= 1,
            qPrintable(QStringLiteral("showing %1: frame (%2, %3) %4 × %5, screen centre (%6, %7)")
                           .arg(showing)
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(centre.x())
                           .arg(centre.y())));
    }
}

// A screen reader that misses the box's activation still hears its title
// and text, detail included, with the button that has the focus.
void TestDialogs::messageBoxTextComesWithItsButton()
{
    ModalResponder responder;
    QString description;
    responder.then(QStringLiteral("QMessageBox"), [&](QWidget *w) {
        QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        description = focused->text(QAccessible::Description);
        act::key(w, Qt::Key_Return);
    });
    msgbox::show(QStringLiteral("Вы выбрали слишком много ответов"), QStringLiteral("Ошибка"),
        msgbox::IconError | msgbox::Ok, QStringLiteral("Можно выбрать не больше двух ответов."));
    QVERIFY2(responder.finished(), qPrintable(responder.report()));
    QCOMPARE(description,
        QStringLiteral("Ошибка. Вы выбрали слишком много ответов. Можно выбрать не больше двух ответов."));
}

// The measure the answer boxes are held to: WCAG's ratios, as its own
// examples and the usual checkers give them.
void TestDialogs::contrastAsWcagMeasuresIt_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same colour") << QColor(0x33, 0x66, 0x99) << QColor(0x33, 0x66, 0x99) << 1.0;
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("#959595 on black") << QColor(0x95, 0x95, 0x95) << QColor(Qt::black) << 7.01;
}

void TestDialogs::contrastAsWcagMeasuresIt()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    const double measured = AnswerBox::contrast(a, b);
    QVERIFY2(std::abs(measured - ratio) < 0.01, qPrintable(QString::number(measured)));
}

// A box's edge is the better of its two outer rings, each judged by what
// nine in ten of its pixels reach: two corners blended into the window do
// not spoil a ring, an edge missing on one whole side does.
void TestDialogs::edgeContrastOfADrawnBox()
{
    const QColor window(0x30, 0x30, 0x30);
    const QColor edge(Qt::white);
    const double whiteOnWindow = 13.2; // #FFFFFF on #303030, by WCAG's formula
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(window);
    const QRect box(2, 2, 8, 8); // its outer ring has 28 pixels, the one inside it 20
    auto drawRing = [&](const QRect &r) {
        for (int x = r.left(); x <= r.right(); ++x) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                if (x == r.left() || x == r.right() || y == r.top() || y == r.bottom())
                    image.setPixelColor(x, y, edge);
            }
        }
    };
    QCOMPARE(AnswerBox::edgeContrast(image, box, window), 1.0);
    drawRing(box.adjusted(1, 1, -1, -1));
    QVERIFY(std::abs(AnswerBox::edgeContrast(image, box, window) - whiteOnWindow) < 0.1);
    image.fill(window);
    drawRing(box);
    image.setPixelColor(box.topLeft(), window);
    image.setPixelColor(box.bottomRight(), window);
    QVERIFY(std::abs(AnswerBox::edgeContrast(image, box, window) - whiteOnWindow) < 0.1);
    for (int y = box.top(); y <= box.bottom(); ++y)
        image.setPixelColor(box.left(), y, window);
    QCOMPARE(AnswerBox::edgeContrast(image, box, window), 1.0);
}

void TestDialogs::answerBoxesStandOutOnDarkPalettes_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dark");
    // qt6ct's "darker" scheme, as /usr/share/qt6ct/colors/darker.conf has it.
    QTest::newRow("qt6ct darker") << schemePalette(QStringLiteral(
        "#ffffff, #424245, #979797, #5e5c5b, #302f2e, #4a4947, #ffffff, #ffffff, #ffffff, #3d3d3d, #222020, "
        "#e7e4e0, #12608a, #f9f9f9, #0986d3, #a70b06, #5c5b5a, #ffffff, #3f3f36, #ffffff, #80ffffff"))
                                  << true;
    // GTK's Adwaita dark: window #353535, text #eeeeec, views #2d2d2d.
    QPalette gnome(QColor(0xee, 0xee, 0xec), QColor(0x35, 0x35, 0x35));
    gnome.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    gnome.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    gnome.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    QTest::newRow("GNOME dark") << gnome << true;
    if (QStyle *adwaitaDark = QStyleFactory::create(QStringLiteral("Adwaita-Dark"))) {
        QTest::newRow("Adwaita-Dark's own palette") << adwaitaDark->standardPalette() << true;
        delete adwaitaDark;
    }
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QTest::newRow("Fusion's light palette") << fusion->standardPalette() << false;
}

// Under a dark palette an unticked answer box has an edge that stands out
// 3:1 from the dialog (WCAG's measure for the edges of controls); under a
// light one it looks exactly as the style draws a check box.
void TestDialogs::answerBoxesStandOutOnDarkPalettes()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    TOKBottomDlg dialog(nullptr, makeQuestion(QStringLiteral("Вопрос (max:3)"), letters(4)));
    dialog.setPalette(palette);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCheckBox *box = dialog.choiceBox(0);
    const QImage drawn = box->grab().toImage();
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    option.iconSize = box->iconSize();
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QColor window = dialog.palette().color(QPalette::Window);
    if (!box->rect().contains(indicator))
        QSKIP("this style's tick box is taller than the answer box's 17 pixels and is clipped there");

    if (!dark) {
        // A plain check box of the same size, text and palette, beside it.
        QCheckBox plain(box->text(), &dialog);
        plain.setGeometry(box->geometry().translated(0, 400));
        plain.show();
        QCOMPARE(drawn, plain.grab().toImage());
        return;
    }
    // The edge: one of the indicator's two outer rings, nine in ten of its
    // pixels 3:1 from the window (a rounded box's corners blend in).
    const double best = AnswerBox::edgeContrast(drawn, indicator, window);
    QVERIFY2(
        best >= 3.0, qPrintable(QStringLiteral("the box's edge stands out only %1:1").arg(best, 0, 'f', 2)));
}

void TestDialogs::focusedAnswerStandsOutOnDarkPalettes_data()
{
    answerBoxesStandOutOnDarkPalettes_data();
}

// The answer that has the keyboard is framed 3:1 from the dialog under a
// dark palette, where the styles' highlight hardly shows, and only while it
// has the keyboard; under a light palette it looks as the style draws a
// focused check box.
void TestDialogs::focusedAnswerStandsOutOnDarkPalettes()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    TOKBottomDlg dialog(nullptr, makeQuestion(QStringLiteral("Вопрос (max:3)"), letters(4)));
    dialog.setPalette(palette);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCheckBox *box = dialog.choiceBox(0);
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    const QImage focused = box->grab().toImage();
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    option.iconSize = box->iconSize();
    const QRect frame
        = box->style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, box) & box->rect();
    const QColor window = dialog.palette().color(QPalette::Window);

    if (!dark) {
        QCheckBox plain(box->text(), &dialog);
        plain.setGeometry(box->geometry().translated(0, 400));
        plain.show();
        plain.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(plain.hasFocus());
        QCOMPARE(focused, plain.grab().toImage());
        return;
    }
    const double withFocus = AnswerBox::edgeContrast(focused, frame, window);
    QVERIFY2(withFocus >= 3.0,
        qPrintable(
            QStringLiteral("the focused answer's frame stands out only %1:1").arg(withFocus, 0, 'f', 2)));
    dialog.choiceBox(1)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!box->hasFocus());
    const double withoutFocus = AnswerBox::edgeContrast(box->grab().toImage(), frame, window);
    QVERIFY2(withoutFocus < 3.0,
        qPrintable(
            QStringLiteral("an answer without the keyboard is framed %1:1").arg(withoutFocus, 0, 'f', 2)));
}

KV_GUI_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
