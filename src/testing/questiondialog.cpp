// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/questiondialog.h"

#include "mainwindow/mainform.h"
#include "platform/cp1251.h"
#include "platform/doubleclickguard.h"
#include "testing/wording.h"

#include <QCheckBox>
#include <QRegularExpression>

TOKBottomDlg *OKBottomDlg = nullptr;

namespace {

const QRegularExpression &maximumMark()
{
    static const QRegularExpression mark(QStringLiteral(R"(\(\s*max\s*:\s*(\d+)\s*\))"));
    return mark;
}

// The maximum the question text states (`mark`, its match in the text), or
// the record's own when the text states none.
int statedMaximum(const QRegularExpressionMatch &mark, int maxChoices)
{
    return mark.hasMatch() ? mark.captured(1).toInt() : maxChoices;
}

// The question as assistive technology gets it: "(max:3)" in Russian words
// that also count the answers, "(10 ответов, можно выбрать не больше трех)",
// and the line break of a two-line question as a blank.
QString spokenQuestion(const QString &text, const QRegularExpressionMatch &mark, const QString &answers)
{
    QString spoken = text;
    spoken.replace(u'\n', u' ');
    const QString words = QStringLiteral("(%1)").arg(answers);
    // The mark's blanks may span the line break: it matches the same there.
    // The break became a blank of the same length, so the mark stands where
    // it was found, and is replaced there without a second search.
    if (mark.hasMatch())
        spoken.replace(mark.capturedStart(), mark.capturedLength(), words);
    else
        spoken += u' ' + words;
    return spoken.simplified();
}

} // namespace

TOKBottomDlg::TOKBottomDlg(QWidget *owner, TQuestion question)
    : ModalForm(owner)
{
    setupUi(this);
    bindButtons(
        { { OKBtn, [this] { OKBtnClick(OKBtn); } }, { CancelBtn, [this] { CancelBtnClick(CancelBtn); } } });
    guardAgainstDoubleClick(this);
    m_boxes = { ChoiceA, ChoiceB, ChoiceC, ChoiceD, ChoiceE, ChoiceF, ChoiceG, ChoiceH, ChoiceI, ChoiceJ,
        ChoiceK, ChoiceL, ChoiceM };

    for (QCheckBox *box : m_boxes)
        box->setChecked(false);
    // The window description leaves these texts empty: they always come from
    // the question, and placeholders would only cost every showing.
    setWindowTitle(cp1251::text(question.Caption));
    QuestionText->setText(cp1251::text(question.Question));
    // What shows stays "(max:3)"; what is spoken is Russian.
    const QRegularExpressionMatch mark = maximumMark().match(QuestionText->text());
    const int maximum = statedMaximum(mark, question.MaxChoices);
    for (int k = 0; k < MaxAnswers; ++k)
        m_boxes[k]->setText(cp1251::text(question.Choices[k]));
    // A to D always show; from E on, a box without text is not in use.
    int offered = 4;
    for (int k = 4; k < MaxAnswers; ++k) {
        if (m_boxes[k]->text().isEmpty())
            m_boxes[k]->hide();
        else
            ++offered;
    }
    // How many answers there are to go through and how many may be ticked,
    // in the question itself and as the dialog's description. Orca reads the
    // description when it presents the dialog on its activation, and skips
    // that when the key that opened the dialog is let go after it came up;
    // the question it reads either way, with the first control's focus.
    const QString answers = answersAndMaximum(offered, maximum);
    QuestionText->setAccessibleName(spokenQuestion(QuestionText->text(), mark, answers));
    setAccessibleDescription(answers);
}

void TOKBottomDlg::OKBtnClick(QObject *)
{
    int count = 0;
    for (int k = 0; k < MaxAnswers; ++k) {
        // Flags of unticked boxes are left as the driver cleared them.
        if (m_boxes[k]->isChecked()) {
            MainForm->Chosen[k] = true;
            ++count;
        }
    }
    MainForm->ChosenCount = count;
}

void TOKBottomDlg::CancelBtnClick(QObject *)
{
    for (QCheckBox *box : m_boxes)
        box->setChecked(false);
    MainForm->ChosenCount = 0;
}
