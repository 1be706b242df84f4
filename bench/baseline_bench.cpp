// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor the program is measured against: a bare Qt Widgets window with
// the program's menu bar and title picture, and nothing else.
//
//   baseline_bench startup        quits on the window's first paint
//   baseline_bench mapped T0      quits once the window is mapped; prints the
//                                 time since T0 (monotonic ns, from the parent)
//   baseline_bench run N          N times a bare name dialog, 50 bare question
//                                 dialogs with the bank's texts and a bare
//                                 results dialog, answered as the program's
//                                 scripted run answers them, writing and
//                                 syncing the same lines as the program's log
//   baseline_bench keys N D       N bare runs with "Да" on every question by
//                                 Return through the X server, D ms after it
//                                 is on screen, as kvarelin_bench keys
//   baseline_bench dialogs N      N rounds of the bare name dialog, every bare
//                                 question dialog and the bare results dialog:
//                                 build to first paint, in the program's font
//                                 (the font the bare dialogs had when they were
//                                 measured inside the program's process)
//
// Measured exactly as kvarelin_bench measures the program. The windows carry
// no icon of their own, as a bare Qt program's.

#include "baredialogs.h"
#include "barefile.h"
#include "benchkit.h"

#include "testing/questionbank.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace benchkit;

namespace {

int qtArgc = 1;
char *qtArgv[2] = { nullptr, nullptr };

const QString testerName = QStringLiteral("Бенчмарк");

int answersFor(int maxChoices)
{
    return std::min(2, maxChoices);
}

// The lines of the program's log, in its code page and line ends, written
// and synced to the disk at the same points: after the header, after every
// question and after the results. The plainest durable append there is.
class BareLog {
public:
    explicit BareLog(const QString &path)
        : m_file(barefile::open(path))
    {
    }
    ~BareLog() { barefile::close(m_file); }
    bool isOpen() const { return m_file != barefile::None; }

    void line(const QString &text)
    {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x80)
                m_pending += char(u);
            else if (u >= 0x410 && u <= 0x44F)
                m_pending += char(0xC0 + (u - 0x410));
            else if (u == 0x401 || u == 0x451)
                m_pending += char(u == 0x401 ? 0xA8 : 0xB8);
            else
                m_pending += '?';
        }
        m_pending += "\r\n";
    }

    bool flush()
    {
        const bool ok = barefile::writeAndSync(m_file, m_pending);
        m_pending.clear();
        return ok;
    }

private:
    barefile::Handle m_file;
    QByteArray m_pending;
};

const bank::Question *currentQuestion = nullptr;
// Set for runs with "Да" by the keyboard.
KeyClock *keys = nullptr;
int keyDelayMs = 0;

void answer(QWidget *window)
{
    if (keys) {
        if (auto *d = dynamic_cast<bare::QuestionDialog *>(window)) {
            keys->shown(QStringLiteral("key-to-question"));
            for (int k = answersFor(currentQuestion->maxChoices) - 1; k >= 0; --k)
                d->boxes[k]->click();
            keys->keyAfter(d, keyDelayMs, [d] { d->yes->click(); });
            return;
        }
        keys->shown(QStringLiteral("key-to-results"));
    }
    if (auto *d = dynamic_cast<bare::QuestionDialog *>(window)) {
        for (int k = answersFor(currentQuestion->maxChoices) - 1; k >= 0; --k)
            d->boxes[k]->click();
        d->yes->click();
    } else if (auto *d = dynamic_cast<bare::NameDialog *>(window)) {
        d->edit->setText(testerName);
        d->yes->click();
    } else if (auto *d = dynamic_cast<bare::ResultsDialog *>(window)) {
        d->ok->click();
    } else {
        error(QStringLiteral("run"), QStringLiteral("unexpected window"));
        window->close();
    }
}

QStringList answerTexts(const bank::Question &q)
{
    QStringList texts;
    for (const bank::Answer &a : q.answers)
        texts << QString::fromUtf8(a.text);
    return texts;
}

bool bareRun(const QString &logPath)
{
    bare::NameDialog name;
    name.exec();
    BareLog log(logPath);
    if (!log.isOpen())
        return false;
    log.line(QStringLiteral("Тестируемый(ая): ") + name.edit->text());
    log.line(QStringLiteral("Баллы по вопросам:"));
    bool ok = log.flush();
    bank::Points totals {};
    for (const bank::Question &q : bank::questions()) {
        currentQuestion = &q;
        auto dialog = std::make_unique<bare::QuestionDialog>(
            QString::fromUtf8(q.caption), QString::fromUtf8(q.text), answerTexts(q));
        dialog->exec();
        log.line(QString::asprintf("Вопрос %d.", int(&q - bank::questions().data()) + 1));
        for (int k = 0; k < int(q.answers.size()); ++k) {
            if (!dialog->boxes[k]->isChecked())
                continue;
            const bank::Points &p = q.answers[k].points;
            log.line(
                QString::asprintf("%4d %4d %4d %4d %4d %4d %4d", p[0], p[1], p[2], p[3], p[4], p[5], p[6]));
            for (int i = 0; i < bank::PeopleCount; ++i)
                totals[i] += p[i];
        }
        ok = log.flush() && ok;
    }
    bare::ResultsDialog results;
    for (int p = 0; p < bank::PeopleCount; ++p)
        results.values[p]->setText(QString::asprintf("%d", totals[p]));
    results.exec();
    const char *labels[] = { "Ваниар", "Нолдор", "Тэлери", "Синдар", "Нандор", "Авари", "Эллери Ахэ" };
    log.line(QStringLiteral("Результаты тестирования:"));
    for (int p = 0; p < bank::PeopleCount; ++p)
        log.line(QString::asprintf("%s: %d", labels[p], totals[p]));
    log.line(QStringLiteral("Чем больше баллов набрано в той или иной графе,"));
    log.line(QStringLiteral("тем больше вероятность того, что Вы принадлежите"));
    log.line(QStringLiteral("именно к данному эльфийскому народу."));
    return log.flush() && ok;
}

void bareRuns(int count)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        error(QStringLiteral("run"), QStringLiteral("no temporary folder"));
        return;
    }
    Autopilot pilot(answer);
    const QString logPath = folder.filePath(testerName + QStringLiteral(".log"));
    for (int i = 1; i <= count; ++i) {
        QElapsedTimer clock;
        zeroCounts();
        clock.start();
        const bool written = bareRun(logPath);
        const std::int64_t ns = clock.nsecsElapsed();
        dumpCounts(QStringLiteral("run-%1").arg(i));
        sample(QStringLiteral("run"), ns);
        if (!written)
            error(QStringLiteral("run"), QStringLiteral("run %1 did not write its log").arg(i));
        if (i <= 2 || i == count) {
            value(QStringLiteral("rss-after-%1").arg(i), residentKiB());
            value(QStringLiteral("heap-after-%1").arg(i), heapInUseBytes());
        }
    }
}

void keyedRuns(int count, int delayMs)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        error(QStringLiteral("keys"), QStringLiteral("no temporary folder"));
        return;
    }
    KeyClock clock;
    keys = &clock;
    keyDelayMs = delayMs;
    Autopilot pilot(answer);
    const QString logPath = folder.filePath(testerName + QStringLiteral(".log"));
    for (int i = 1; i <= count; ++i) {
        if (!bareRun(logPath))
            error(QStringLiteral("keys"), QStringLiteral("run %1 did not write its log").arg(i));
    }
    keys = nullptr;
}

void dialogRounds(int rounds)
{
    const auto exec = [](QDialog &d) { d.exec(); };
    for (int round = 1; round <= rounds; ++round) {
        measureDialog(
            QStringLiteral("bare-name"), round, [] { return std::make_unique<bare::NameDialog>(); }, exec);
        for (const bank::Question &q : bank::questions()) {
            measureDialog(
                QStringLiteral("bare-question"), round,
                [&q] {
                    return std::make_unique<bare::QuestionDialog>(
                        QString::fromUtf8(q.caption), QString::fromUtf8(q.text), answerTexts(q));
                },
                exec);
        }
        measureDialog(
            QStringLiteral("bare-results"), round,
            [] {
                auto d = std::make_unique<bare::ResultsDialog>();
                for (int p = 0; p < 7; ++p)
                    d->values[p]->setText(QString::asprintf("%d", 10 * p));
                return d;
            },
            exec);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("startup");
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const std::int64_t since = argc > 2 ? std::atoll(argv[2]) : 0;

    qtArgv[0] = argv[0];
    QApplication app(qtArgc, qtArgv);
    if (mode == "dialogs") {
        const QStringList families = QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/PTS55F.ttf")));
        QFont font(families.value(0));
        font.setPixelSize(11);
        QApplication::setFont(font);
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Кварелин"));
    QMenuBar *menu = window.menuBar();
    menu->addAction(QStringLiteral("Выход"));
    menu->addAction(QStringLiteral("Начать тестирование"));
    QMenu *help = menu->addMenu(QStringLiteral("Справка"));
    help->addAction(QStringLiteral("О тесте"));
    help->addAction(QStringLiteral("О программе"));
    help->addAction(QStringLiteral("Об авторах "));
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(QStringLiteral(":/title.bmp")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setCentralWidget(picture);

    if (mode == "mapped") {
        afterMapped(&window, since, [](std::int64_t ns) {
            sample(QStringLiteral("mapped"), ns);
            QCoreApplication::exit(0);
        });
    } else {
        afterFirstPaint(&window, [&] {
            if (mode == "run")
                bareRuns(count);
            else if (mode == "keys")
                keyedRuns(count, argc > 3 ? std::atoi(argv[3]) : 50);
            else if (mode == "dialogs")
                dialogRounds(count);
            if (mode != "startup")
                value(QStringLiteral("peak-rss"), peakResidentKiB());
            QCoreApplication::exit(0);
        });
    }
    window.show();
    return app.exec();
}
