// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/questiondialog.h"

#include "mainwindow/mainform.h"
#include "platform/cp1251.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyleHints>

TOKBottomDlg *OKBottomDlg = nullptr;

namespace {

const QRegularExpression &maximumMark()
{
    static const QRegularExpression mark(QStringLiteral(R"(\(\s*max\s*:\s*(\d+)\s*\))"));
    return mark;
}

// The maximum the question text states, or the record's own when the text
// states none.
int statedMaximum(const QString &text, int maxChoices)
{
    const QRegularExpressionMatch match = maximumMark().match(text);
    return match.hasMatch() ? match.captured(1).toInt() : maxChoices;
}

// The question as assistive technology gets it: "(max:3)" in Russian words
// that also count the answers, "(10 ответов, можно выбрать не больше трех)",
// and the line break of a two-line question as a blank.
QString spokenQuestion(const QString &text, const QString &answers)
{
    QString spoken = text;
    spoken.replace(u'\n', u' ');
    const QString words = QStringLiteral("(%1)").arg(answers);
    if (maximumMark().match(spoken).hasMatch())
        spoken.replace(maximumMark(), words);
    else
        spoken += u' ' + words;
    return spoken.simplified();
}

// The time stamp of the last mouse press anywhere in the program, kept by
// one application-wide filter from the first guarded dialog on.
class PressClock : public QObject {
public:
    static PressClock &instance()
    {
        static QPointer<PressClock> clock;
        if (!clock) {
            clock = new PressClock(qApp);
            qApp->installEventFilter(clock);
        }
        return *clock;
    }

    bool seen = false;
    quint64 last = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            seen = true;
            last = static_cast<QMouseEvent *>(event)->timestamp();
        }
        return false;
    }

private:
    using QObject::QObject;
};

class DoubleClickGuard : public QObject {
public:
    explicit DoubleClickGuard(QWidget *dialog)
        : QObject(dialog)
        , m_dialog(dialog)
    {
        // Before this filter, so it sees the press before it is recorded.
        PressClock::instance();
        qApp->installEventFilter(this);
    }
    ~DoubleClickGuard() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == m_dialog) {
                m_shown.start();
                m_pressBefore = PressClock::instance().seen;
                m_pressBeforeAt = PressClock::instance().last;
                m_ignoring = QGuiApplication::mouseButtons() != Qt::NoButton;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (!widget || (widget != m_dialog && !m_dialog->isAncestorOf(widget)))
                return false;
            return ignore(static_cast<QMouseEvent *>(event));
        }
        default:
            return false;
        }
    }

private:
    bool ignore(const QMouseEvent *event)
    {
        const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (event->type() != QEvent::MouseButtonRelease && !m_ignoring && m_shown.isValid()
            && quint64(m_shown.elapsed()) < interval && m_pressBefore && event->timestamp() >= m_pressBeforeAt
            && event->timestamp() - m_pressBeforeAt < interval)
            m_ignoring = true;
        const bool ignored = m_ignoring;
        if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
            m_ignoring = false;
        return ignored;
    }

    QWidget *m_dialog;
    QElapsedTimer m_shown;
    bool m_pressBefore = false;
    quint64 m_pressBeforeAt = 0;
    bool m_ignoring = false;
};

} // namespace

namespace {

// "трех" for 3: the number after "не больше", in words up to 13.
QString genitiveNumber(int n)
{
    static const char16_t *const genitive[] = { u"одного", u"двух", u"трех", u"четырех", u"пяти", u"шести",
        u"семи", u"восьми", u"девяти", u"десяти", u"одиннадцати", u"двенадцати", u"тринадцати" };
    return n >= 1 && n <= 13 ? QString::fromUtf16(genitive[n - 1]) : QString::number(n);
}

// "1 ответ", "4 ответа", "10 ответов": how many answers a question offers.
QString answersOffered(int n)
{
    const int last = n % 100;
    const char16_t *noun = u"ответов";
    if (last % 10 == 1 && last != 11)
        noun = u"ответ";
    else if (last % 10 >= 2 && last % 10 <= 4 && (last < 12 || last > 14))
        noun = u"ответа";
    return QString::number(n) + u' ' + QString::fromUtf16(noun);
}

} // namespace

// "можно выбрать не больше трех ответов": the maximum as a screen reader
// should say it, where "(max:3)" would be read out in English.
QString maximumInWords(int n)
{
    // After "не больше" the noun is genitive: singular for one (and 21,
    // 31 …), plural for every other number.
    const bool singular = n % 10 == 1 && n % 100 != 11;
    return QStringLiteral("можно выбрать не больше %1 %2")
        .arg(genitiveNumber(n), singular ? u"ответа" : u"ответов");
}

QString answersAndMaximum(int answers, int maximum)
{
    return QStringLiteral("%1, можно выбрать не больше %2")
        .arg(answersOffered(answers), genitiveNumber(maximum));
}

void guardAgainstDoubleClick(QWidget *dialog)
{
    new DoubleClickGuard(dialog);
}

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
    const int maximum = statedMaximum(QuestionText->text(), question.MaxChoices);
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
    QuestionText->setAccessibleName(spokenQuestion(QuestionText->text(), answers));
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
