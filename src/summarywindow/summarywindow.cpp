// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summarywindow/summarywindow.h"

#include "log/logerror.h"
#include "log/outputfile.h"
#include "platform/application.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "summary/columns.h"
#include "summary/csv.h"
#include "summary/evening.h"
#include "summary/terminaltext.h"
#include "summary/workbook.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace {

SummaryWindow *theWindow = nullptr;

// A reading that takes longer than this shows its progress.
constexpr int SlowReadingMs = 300;
// How often the counts follow the rows while a folder is read.
constexpr int EveningEveryMs = 150;

const QString workbookFilter = QStringLiteral("Таблица Excel (*.xlsx)");
const QString csvFilter = QStringLiteral("CSV для скриптов (*.csv)");

QString shownPath(const QString &path)
{
    return summary::visible(QDir::toNativeSeparators(path));
}

} // namespace

SummaryWindow::SummaryWindow(QWidget *parent)
    : QWidget(parent)
    , m_runs(this)
    , m_order(&m_runs, this)
    , m_live(this)
{
    // As the main window: every control inherits the program's font.
    setFont(look::programFont());
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The table takes what room the window gains; the host may give the
    // counts below it more by the splitter between them.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    runsView->setModel(&m_order);
    runsView->verticalHeader()->hide();
    // One line of text a row, as the style pads a line edit.
    runsView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    runsView->horizontalHeader()->setSectionsMovable(false);
    runsView->horizontalHeader()->setHighlightSections(false);
    // The columns fit the first rows read and then keep their widths, so
    // the table does not jump while it fills; a hundred rows tell enough.
    runsView->horizontalHeader()->setResizeContentsPrecision(100);
    // The report's own order to begin with: by file, a name's runs in the
    // order they were made.
    runsView->sortByColumn(summary::FileColumn, Qt::AscendingOrder);

    QWidget *previous = runsView;
    for (int p = 0; p < logformat::PeopleCount; ++p) {
        auto *name = new QLabel(logformat::peopleNames()[p], peopleBox);
        auto *bar = new QProgressBar(peopleBox);
        bar->setAccessibleName(logformat::peopleNames()[p]);
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->setTextVisible(true);
        // In the bar, as Fusion draws it; Windows' styles put a text aligned
        // otherwise beside the bar, which makes the bars as long as their texts.
        bar->setAlignment(Qt::AlignCenter);
        // A line of text high, so the seven leave the table its room.
        bar->setMaximumHeight(fontMetrics().height() + 6);
        // Reached by Tab, so a screen reader reads each count in turn.
        bar->setFocusPolicy(Qt::TabFocus);
        name->setBuddy(bar);
        peopleGrid->addWidget(name, p, 0);
        peopleGrid->addWidget(bar, p, 1);
        setTabOrder(previous, bar);
        previous = bar;
        m_names[std::size_t(p)] = name;
        m_bars[std::size_t(p)] = bar;
    }
    peopleGrid->setColumnStretch(1, 1);
    peopleGrid->setVerticalSpacing(fontMetrics().height() / 4);
    setTabOrder(previous, problemsList);

    m_eveningLater.setSingleShot(true);
    m_eveningLater.setInterval(EveningEveryMs);
    connect(&m_eveningLater, &QTimer::timeout, this, [this] { showEvening(); });
    m_slowReading.setSingleShot(true);
    m_slowReading.setInterval(SlowReadingMs);
    connect(&m_slowReading, &QTimer::timeout, this, [this] { readingBar->setVisible(m_live.isReading()); });

    connect(folderButton, &QPushButton::clicked, this, guarded([this] { chooseFolder(); }));
    connect(saveButton, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    connect(&m_live, &LiveFolder::cleared, this, [this] {
        m_runs.clear();
        // While a folder is first read, its rows are put in order once at
        // the end, not each as it comes: a sorted insert costs a move of
        // every row after it, and a folder of many thousand logs would
        // keep the window from answering.
        m_order.setDynamicSortFilter(false);
        m_failure.clear();
        m_saved.clear();
        m_columnsFitted = false;
        showFolder();
        readingBar->setRange(0, 0);
        readingBar->hide();
        m_slowReading.start();
        showEvening();
        showProblems();
        showStatus();
        emit shown();
    });
    connect(&m_live, &LiveFolder::changed, this, &SummaryWindow::showChanges);
    connect(&m_live, &LiveFolder::progress, this, [this](int done, int total) {
        readingBar->setRange(0, std::max(total, 1));
        readingBar->setValue(done);
        showStatus();
    });
    connect(&m_live, &LiveFolder::finished, this, [this] {
        m_slowReading.stop();
        m_eveningLater.stop();
        readingBar->hide();
        m_order.setDynamicSortFilter(true);
        m_order.sort(m_order.sortColumn(), m_order.sortOrder());
        showEvening();
        showProblems();
        showStatus();
        emit shown();
    });
    connect(&m_live, &LiveFolder::failed, this, [this](const QString &why) {
        m_failure = why;
        showStatus();
        emit shown();
    });
}

SummaryWindow::~SummaryWindow() = default;

QSize SummaryWindow::sizeHint() const
{
    // Room for every column of a usual evening and a dozen runs; never
    // more than most of the screen.
    const QSize wanted(fontMetrics().averageCharWidth() * 170, fontMetrics().height() * 44);
    const QScreen *where = screen();
    if (!where)
        return wanted;
    return wanted.boundedTo(where->availableSize() * 9 / 10).expandedTo(minimumSizeHint());
}

void SummaryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showFolder();
}

void SummaryWindow::showFolder()
{
    // A long path is cut in its middle to the room there is; the whole of
    // it is the label's tool tip and what a screen reader hears.
    const QString path = summary::visible(m_live.folder());
    folderLabel->setText(folderLabel->fontMetrics().elidedText(path, Qt::ElideMiddle, folderLabel->width()));
    folderLabel->setToolTip(path);
    folderLabel->setAccessibleName(QStringLiteral("Папка: ") + path);
}

void SummaryWindow::openFolder(const QString &folder, const std::string &native)
{
    m_live.open(folder, native);
}

void SummaryWindow::showChanges(const std::vector<summary::Row> &rows, const std::vector<QStringList> &cells,
    const QStringList &withoutRow)
{
    m_runs.remove(withoutRow);
    m_runs.put(rows, cells);
    // The first rows set the columns' widths; later ones keep them, so
    // the table does not jump while it fills.
    if (!m_columnsFitted && m_runs.rowCount() > 0)
        fitColumns();
    // A bar repaints at once when its value changes: while a big folder
    // is read, the counts follow a few times a second, not every batch.
    if (!m_live.isReading())
        showEvening();
    else if (!m_eveningLater.isActive())
        m_eveningLater.start();
    if (!m_live.isReading())
        showProblems();
    showStatus();
    emit shown();
}

void SummaryWindow::fitColumns()
{
    runsView->resizeColumnsToContents();
    m_columnsFitted = m_runs.rowCount() > 0;
}

void SummaryWindow::showEvening()
{
    const summary::Evening evening = summary::eveningOf(m_runs.rows());
    for (int p = 0; p < logformat::PeopleCount; ++p) {
        const int led = evening.led[std::size_t(p)];
        QProgressBar *bar = m_bars[std::size_t(p)];
        bar->setRange(0, std::max(evening.whole, 1));
        bar->setValue(led);
        // The text says it all, the bar only draws it; "%" is none of
        // the bar's own placeholders (%p, %v, %m).
        bar->setFormat(QStringLiteral("%1 (%2)").arg(led).arg(summary::shareText(led, evening.whole)));
        bar->setAccessibleDescription(
            QStringLiteral("впереди в %1 из %2 пройденных до конца").arg(led).arg(evening.whole));
    }
    eveningLabel->setText(summary::eveningLines(evening).join(u'\n'));
}

void SummaryWindow::showProblems()
{
    const QStringList problems = m_live.problems();
    problemsList->clear();
    problemsList->addItems(problems);
    problemsList->setVisible(!problems.isEmpty());
    // The list takes the room below its caption; without it, the room stays empty.
    problemsSpacer->changeSize(
        0, 0, QSizePolicy::Minimum, problems.isEmpty() ? QSizePolicy::Expanding : QSizePolicy::Ignored);
    problemsLayout->invalidate();
    problemsCaption->setText(problems.isEmpty() ? QStringLiteral("Замечаний нет.")
                                                : QStringLiteral("Замечания (%1):").arg(problems.size()));
}

void SummaryWindow::showStatus()
{
    QString text;
    if (!m_failure.isEmpty())
        text = QStringLiteral("Не удалось прочитать папку: %1.").arg(m_failure);
    else if (m_live.isReading())
        text = QStringLiteral("Читаются протоколы… прочитано %1.").arg(m_runs.rowCount());
    else
        text = QStringLiteral("Протоколов в папке: %1. Новые и дописанные видны сразу.")
                   .arg(m_runs.rowCount());
    if (!m_saved.isEmpty())
        text += QStringLiteral(" Сводка записана в «%1».").arg(shownPath(m_saved));
    statusLabel->setText(text);
}

void SummaryWindow::chooseFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Папка с протоколами"), QDir::fromNativeSeparators(m_live.folder()));
    if (chosen.isEmpty())
        return;
    // Qt names files in UTF-8 on Linux; on Windows the file layer takes
    // UTF-8 of the UTF-16 names.
    openFolder(chosen, chosen.toStdString());
}

void SummaryWindow::save()
{
    const bool workbookToo = summary::canWriteWorkbook();
    QFileDialog dialog(this, QStringLiteral("Сохранить сводку"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    if (workbookToo)
        filters << workbookFilter;
    filters << csvFilter;
    dialog.setNameFilters(filters);
    dialog.setDirectory(QDir::fromNativeSeparators(m_live.folder()));
    dialog.setDefaultSuffix(workbookToo ? QStringLiteral("xlsx") : QStringLiteral("csv"));
    dialog.selectFile(workbookToo ? QStringLiteral("сводка.xlsx") : QStringLiteral("сводка.csv"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        const bool csv = filter == csvFilter;
        dialog.setDefaultSuffix(csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
        const QString name = QFileInfo(dialog.selectedFiles().value(0)).completeBaseName();
        if (!name.isEmpty())
            dialog.selectFile(name + (csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx")));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // The name's own extension decides; without one of ours, the filter.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool asCsv = suffix == u"csv" || (suffix != u"xlsx" && dialog.selectedNameFilter() == csvFilter);

    // A file already under the name was shown to the host, who chose to
    // replace it; one that came there since is not replaced.
    const QFileInfo target(path);
    const outputfile::Existing existing = target.exists() || target.isSymLink()
        ? outputfile::Existing::Replace
        : outputfile::Existing::Refuse;
    const QString caption = windowTitle();
    QByteArray bytes;
    if (asCsv) {
        bytes = summary::csv(m_live.report());
    } else {
        QString why;
        bytes = summary::workbook(m_live.report(), why);
        if (bytes.isEmpty()) {
            msgbox::show(QStringLiteral("Не удалось записать сводку в «%1»: %2.").arg(shownPath(path), why),
                caption, msgbox::Ok | msgbox::IconError);
            return;
        }
    }
    logfile::Error error;
    // Qt names files in UTF-8 on Linux, and the file layer takes UTF-8 on Windows.
    if (!outputfile::write(path.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())),
            existing, error)) {
        const QString text = error.problem == logfile::Problem::Exists
            ? QStringLiteral("Не удалось записать сводку: файл «%1» появился, пока выбиралось имя. "
                             "Сохраните сводку ещё раз.")
                  .arg(shownPath(path))
            : QStringLiteral("Не удалось записать сводку в «%1»: %2.")
                  .arg(shownPath(path), logfile::reasonFor(error, logfile::Where::Writing));
        msgbox::show(text, caption, msgbox::Ok | msgbox::IconError);
        return;
    }
    m_saved = path;
    showStatus();
}

void createSummaryWindow(Application &app, const QString &folder, const std::string &native)
{
    app.createForm(theWindow);
    // Its own size hint, up to most of the screen: the usual size of a
    // window, two thirds of the screen at most, leaves an evening's columns
    // to scroll on a laptop.
    theWindow->resize(theWindow->sizeHint());
    theWindow->openFolder(folder, native);
}
