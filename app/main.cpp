// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry. First what the command line asks: --help and
// --version (platform/commandline.h) or the summary of a folder's logs
// (summary/summary.h), answered on the terminal (platform/terminal.h) without a
// display, with exit codes of their own. Otherwise a window: the
// application object, the main window (or, for --summary-window, the
// «Сводка протоколов» window, summarywindow/windowarguments.h) and the
// event loop. Once the windows have run, the exit code is 0 however the
// program ends; without a display the program ends at once with 1.

#include "log/logerror.h"
#include "log/logfile.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "platform/commandline.h"
#include "platform/display.h"
#include "platform/look.h"
#include "platform/platformchoice.h"
#include "platform/startfolder.h"
#include "platform/terminal.h"
#include "platform/waylandframes.h"
#include "running.h"
#include "summary/arguments.h"
#include "summary/summary.h"
#include "summary/terminaltext.h"
#include "summarywindow/summarywindow.h"
#include "summarywindow/windowarguments.h"

#include <QTimer>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

bool writeOut(const QString &text, logfile::Error &error)
{
    int code = 0;
    if (terminal::write(terminal::Stream::Out, text, code))
        return true;
    error = logfile::systemError(code);
    if (terminal::isClosedPipe(code))
        error.problem = logfile::Problem::ReaderGone;
    return false;
}

void writeErr(const QString &text)
{
    // Standard error failing leaves nowhere to say so; the exit code does.
    int ignored = 0;
    terminal::write(terminal::Stream::Err, text, ignored);
}

// --help and --version end with 1 when their text could not be written.
int answerWith(const QString &text)
{
    logfile::Error error;
    if (writeOut(text, error))
        return 0;
    writeErr(QStringLiteral("kvarelin: не удалось вывести текст: %1.\n")
                 .arg(logfile::reasonFor(error, logfile::Where::Writing)));
    return 1;
}

// The exit code of an answer on the terminal, or nothing when a window is
// to open: the main window, or the summary's when `summaryWindow` is set.
// --version wins over --help, and both over the summary's options.
std::optional<int> answerCommandLine(
    int argc, char *argv[], std::optional<summarywindow::Arguments> &summaryWindow)
{
    // Nothing to look at: the usual start costs no parser at all.
    if (argc <= 1)
        return std::nullopt;
    // The text to read them by, and for the names of the folder and the
    // file the same as the system gave them.
    QStringList arguments;
    std::vector<std::string> native;
    for (terminal::Argument &argument : terminal::arguments(argc, argv)) {
        arguments << argument.text;
        native.push_back(std::move(argument.native));
    }
    switch (commandline::parse(arguments)) {
    case commandline::Request::Help:
        return answerWith(commandline::helpText({ summary::usageLine(), summarywindow::usageLine() },
            summary::helpText() + summarywindow::helpText()));
    case commandline::Request::Version:
        return answerWith(commandline::versionText());
    case commandline::Request::Start:
        break;
    }
    // Before the summary's own options, which it refuses beside it.
    if (summarywindow::isRequested(arguments)) {
        QString error;
        QString hint;
        summaryWindow = summarywindow::parse(arguments, native, error, hint);
        if (summaryWindow)
            return std::nullopt;
        writeErr(summary::mistakeText(error, hint));
        return summary::WrongArguments;
    }
    if (summary::isRequested(arguments))
        return summary::run(arguments, native, { writeOut, writeErr, terminal::outputWidth });
    // An option mistyped is refused rather than the window opened for it.
    const QStringList mistyped = commandline::mistypedOption(
        arguments, commandline::optionNames() + summary::optionNames() + summarywindow::optionNames());
    if (!mistyped.isEmpty()) {
        writeErr(summary::mistakeText(
            QStringLiteral("неизвестный параметр «%1»").arg(summary::visible(mistyped[0])), mistyped[1]));
        return summary::WrongArguments;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    std::optional<summarywindow::Arguments> summaryWindow;
    if (const auto exitCode = answerCommandLine(argc, argv, summaryWindow))
        return *exitCode;
    // A failed write comes back as an error, not as a deadly signal, and a
    // few descriptors are held for the box that says none are left.
    logfile::prepareProcess();
    platformchoice::apply();
    look::prepareFontEngine();
    waylandframes::prepare();
    display::check();
    markRunning();
    windowOpens();
    Application app(argv[0]);
    try {
        if (summaryWindow) {
            // It only reads: where the logs would be lost is no matter here.
            createSummaryWindow(app, summaryWindow->folder, summaryWindow->nativeFolder);
        } else {
            createMainWindow(app);
            // Once the main window is up, before any run can begin: a
            // tester who started the program inside its zip learns that the
            // logs would be lost.
            QTimer::singleShot(0, &app, guarded(startfolder::warnIfLost));
        }
        app.run();
    } catch (const std::exception &error) {
        msgbox::showError(error);
    }
    return 0;
}
