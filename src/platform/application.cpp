// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"

#include "platform/display.h"
#include "platform/look.h"
#include "platform/modalfocus.h"
#include "platform/windowicon.h"
#include "platform/windowplacement.h"

#include <QEvent>

namespace {

// QApplication keeps a reference to argc and the argv array for its whole
// life, so they live here rather than in the constructor's frame.
int qtArgc = 1;
char *qtArgv[2] = { nullptr, nullptr };

char **programArgs(char *programName)
{
    qtArgv[0] = programName;
    return qtArgv;
}

} // namespace

Application::Application(char *programName)
    : QApplication(qtArgc, programArgs(programName))
{
    display::releaseHeldMessages();
    look::setUp();
    setDesktopFileName(look::desktopId());
    setWindowIcon(windowicon::otherWindows());
    modalfocus::install(*this);
}

Application::~Application()
{
    // The windows go in the reverse order of their making, the main window last.
    while (!m_forms.empty())
        m_forms.pop_back();
}

bool Application::event(QEvent *event)
{
    if (event->type() == QEvent::ApplicationFontChange)
        look::holdAfterFontChange();
    return QApplication::event(event);
}

void Application::adopt(std::unique_ptr<QWidget> form)
{
    if (m_forms.empty()) {
        windowicon::setMainWindowIcon(form.get());
        setMainWindow(form.get());
    }
    m_forms.push_back(std::move(form));
}

void Application::run()
{
    if (m_forms.empty())
        return;
    QWidget *main = m_forms.front().get();
    // A window that was given a size of its own keeps it.
    if (!main->testAttribute(Qt::WA_Resized))
        main->adjustSize();
    centreWindowOnScreen(main);
    centreWindowWhenFramed(main);
    main->show();
    exec();
}

void Application::terminate()
{
    // exit(), not quit(): quit() would first ask every window to close.
    QCoreApplication::exit(0);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    look::holdFontOfWindow(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        msgbox::showError(error);
        return false;
    }
}
