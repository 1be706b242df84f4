// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test run: "Начать тестирование" runs a whole test inside N2Click,
// from the name prompt to the results and the finished log.

#include "log/testlog.h"
#include "mainwindow/mainform.h"
#include "platform/cp1251.h"
#include "platform/messagebox.h"
#include "platform/startfolder.h"
#include "testing/namedialog.h"
#include "testing/questionbank.h"
#include "testing/questiondialog.h"
#include "testing/resultsdialog.h"
#include "testing/wording.h"

#include <QDir>
#include <QLabel>

#include <algorithm>
#include <memory>
#include <span>

namespace {

// Every dialog of a run lives just for one modal showing: made, held in its
// global instance while it exists, shown, and destroyed before the driver
// acts on its result.
template <typename Dialog, typename Prepare>
int showOnce(Dialog *&instance, std::unique_ptr<Dialog> dialog, Prepare prepare)
{
    instance = dialog.get();
    prepare(*dialog);
    const int result = dialog->showModal();
    dialog.reset();
    instance = nullptr;
    return result;
}

template <typename Dialog> int showOnce(Dialog *&instance, std::unique_ptr<Dialog> dialog)
{
    return showOnce(instance, std::move(dialog), [](Dialog &) {});
}

const QString errorCaption = QStringLiteral("Ошибка");

// Where the log is, as a message names it: «path», with the middle of a
// very long path left out, and a chance to break the line after every
// folder and within long names, so the box neither grows wider than the
// screen nor clips the text at its edge. Where the current folder's own path
// cannot be had, just the file's name.
QString placeOf(const TestLog &log)
{
    constexpr qsizetype MaxShown = 160;
    constexpr int MaxUnbroken = 24;
    QString path = QDir::toNativeSeparators(log.filePath());
    if (path.isEmpty())
        return QStringLiteral("«%1» в текущей папке").arg(log.fileName());
    if (path.size() > MaxShown) {
        const qsizetype tail = std::max<qsizetype>(log.fileName().size() + 40, MaxShown / 2);
        path = path.left(MaxShown - tail) + u'…' + path.right(tail);
    }
    QString shown;
    int unbroken = 0;
    for (QChar c : std::as_const(path)) {
        shown += c;
        if (c == QDir::separator() || c == u' ' || ++unbroken == MaxUnbroken) {
            shown += QChar(0x200B); // zero-width space: a place to break the line
            unbroken = 0;
        }
    }
    return QStringLiteral("«%1»").arg(shown);
}

void tellNotCreated(const TestLog &log)
{
    const QString text = log.lockedByOther()
        ? QStringLiteral("Тестирование не начато: протокол %1 сейчас пишет другая копия программы.")
              .arg(placeOf(log))
        : QStringLiteral("Не удалось создать протокол тестирования %1: %2.\nТестирование не начато.")
                .arg(placeOf(log), log.errorText())
            + (log.folderRefusesFiles() ? startfolder::advice() : QString());
    msgbox::show(text, errorCaption, msgbox::IconError | msgbox::Ok);
}

// A failed write is told once; the run goes on and the tester still gets
// the results.
class WriteFailures {
public:
    explicit WriteFailures(const TestLog &log)
        : m_log(log)
    {
    }

    void check(bool written)
    {
        if (written || m_told)
            return;
        m_told = true;
        msgbox::show(QStringLiteral("Не удалось записать протокол тестирования %1: %2.\n"
                                    "Протокол будет неполным.")
                         .arg(placeOf(m_log), m_log.errorText()),
            errorCaption, msgbox::IconError | msgbox::Ok);
    }

private:
    const TestLog &m_log;
    bool m_told = false;
};

bool abortWanted()
{
    return msgbox::show(QStringLiteral("Прервать тестирование?"), QStringLiteral("Преравть"),
               msgbox::YesNo | msgbox::IconQuestion)
        == msgbox::IdYes;
}

void tellTooMany(int maxChoices)
{
    // The box shows no number; a screen reader also says what the maximum
    // was, as the question dialog did, and that the question comes back with
    // nothing ticked, which a sighted tester sees.
    QString maximum = maximumInWords(maxChoices);
    maximum[0] = maximum[0].toUpper();
    msgbox::show(QStringLiteral("Вы выбрали слишком много ответов"), errorCaption,
        msgbox::IconError | msgbox::Ok,
        maximum + QStringLiteral(". Все отметки сняты, выберите ответы заново."));
}

// An accepted question: its ticked answers, in letter order, count towards
// the totals and go into the log.
void scoreQuestion(
    TestLog &log, int q, std::span<const bank::Answer> answers, const bool (&chosen)[MaxAnswers])
{
    log.writeQuestion(q);
    for (std::size_t k = 0; k < answers.size(); ++k) {
        if (!chosen[k])
            continue;
        for (int p = 0; p < bank::PeopleCount; ++p)
            Scores[p] += answers[k].points[p];
        log.writeAnswer(answers[k].points);
    }
}

void showTotals()
{
    showOnce(OKBottomDlg1, std::make_unique<TOKBottomDlg1>(), [](TOKBottomDlg1 &dialog) {
        QLabel *values[bank::PeopleCount] = { dialog.VaniarLab, dialog.NoldorLab, dialog.TeleriLab,
            dialog.SindarLab, dialog.NandorLab, dialog.AvariLab, dialog.ElleriLab };
        for (int p = 0; p < bank::PeopleCount; ++p)
            values[p]->setText(QString::asprintf("%d", Scores[p]));
    });
}

} // namespace

void TMainForm::N2Click(QObject *)
{
    Scores = {};

    if (showOnce(InsertNameDlg, std::make_unique<TInsertNameDlg>()) == ModalCancel)
        return;

    const QString name = cp1251::text(TesterName);
    LogFile = std::make_unique<TestLog>();
    // However the run ends, even by an error, the log is closed with it.
    struct CloseLog {
        std::unique_ptr<TestLog> &log;
        ~CloseLog() { log.reset(); }
    } closeLog { LogFile };

    if (!LogFile->create(logname::fileNameFor(name))) {
        tellNotCreated(*LogFile);
        return;
    }

    WriteFailures failures(*LogFile);
    auto flushLog = [&] { failures.check(LogFile->flush()); };

    LogFile->writeHeader(name);
    flushLog();

    const auto questions = bank::questions();
    for (int q = 1; q <= bank::QuestionCount;) {
        ClearAnswers();
        fillQuestion(CurrentQuestion, q);
        const int result = showOnce(OKBottomDlg, std::make_unique<TOKBottomDlg>(nullptr, CurrentQuestion));

        if (result == ModalCancel) {
            if (abortWanted())
                break;
            continue; // the same question again, from nothing ticked
        }
        if (ChosenCount > CurrentQuestion.MaxChoices) {
            tellTooMany(CurrentQuestion.MaxChoices);
            continue;
        }

        scoreQuestion(*LogFile, q, questions[q - 1].answers, Chosen);
        flushLog();
        ++q;
    }

    showTotals();

    LogFile->writeResults(Scores);
    failures.check(LogFile->close());
}
