// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry: the application object, the four long-lived windows
// and the event loop. Once the windows have run, the exit code is 0 however
// the program ends; without a display the program ends at once with 1.
// --help, --version and --summary are answered before any of that, without
// a display, with exit codes of their own.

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

#include <QTimer>

#include <exception>

int main(int argc, char *argv[])
{
    if (const auto exitCode = commandline::answer(argc, argv))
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
        createLongLivedWindows(app);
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
