// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry. First what the command line asks: --help and
// --version (platform/commandline.h) or the summary of a folder's logs
// (summary/summary.h), answered on the terminal (console.h) without a
// display, with exit codes of their own. Otherwise the window: the
// application object, the main window and the event loop. Once
// the windows have run, the exit code is 0 however the program ends;
// without a display the program ends at once with 1.

#include "console.h"
#include "log/logfile.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "platform/commandline.h"
#include "platform/display.h"
#include "platform/look.h"
#include "platform/platformchoice.h"
#include "platform/startfolder.h"
#include "platform/waylandframes.h"
#include "running.h"
#include "summary/arguments.h"
#include "summary/summary.h"

#include <QTimer>

#include <exception>
#include <optional>

namespace {

// The exit code of an answer on the terminal, or nothing when the window
// is to open. --version wins over --help, and both over the summary's
// options.
std::optional<int> answerCommandLine(int argc, char *argv[])
{
    // Nothing to look at: the usual start costs no parser at all.
    if (argc <= 1)
        return std::nullopt;
    const QStringList arguments = console::arguments(argc, argv);
    switch (commandline::parse(arguments)) {
    case commandline::Request::Help:
        console::writeOut(commandline::helpText({ summary::usageLine() }, summary::helpText()));
        return 0;
    case commandline::Request::Version:
        console::writeOut(commandline::versionText());
        return 0;
    case commandline::Request::Start:
        break;
    }
    if (summary::isRequested(arguments))
        return summary::run(arguments, { console::writeOut, console::writeErr });
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const auto exitCode = answerCommandLine(argc, argv))
        return *exitCode;
    // A failed write comes back as an error, not as a deadly signal, and a
    // few descriptors are held for the box that says none are left.
    logfile::prepareProcess();
    platformchoice::apply();
    look::prepareFontEngine();
    waylandframes::prepare();
    display::check();
    markRunning();
    Application app(argv[0]);
    try {
        createMainWindow(app);
        // Once the main window is up, before any run can begin: a tester
        // who started the program inside its zip learns that the logs would
        // be lost.
        QTimer::singleShot(0, &app, guarded(startfolder::warnIfLost));
        app.run();
    } catch (const std::exception &error) {
        msgbox::showError(error);
    }
    return 0;
}
