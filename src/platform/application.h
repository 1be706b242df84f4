// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application object: Qt's, plus what the program expects of it.
// - It sets up the program's look (platform/look.h) and keeps the font
//   against whatever a platform theme hands out later.
// - It owns the long-lived windows, made with createForm() or, when first
//   needed, formOnce(); the first one made is the main window, shown by
//   run() and closing it ends the program.
// - An error that escapes an event handler is shown in the error box and
//   the program goes on.

#include "platform/messagebox.h"

#include <QApplication>
#include <QWidget>

#include <exception>
#include <memory>
#include <vector>

class Application : public QApplication {
    Q_OBJECT
public:
    // The command line is not read: Qt sees only the program's name.
    explicit Application(char *programName);

    ~Application() override;

    template <typename Form> void createForm(Form *&instance)
    {
        auto form = std::make_unique<Form>();
        instance = form.get();
        adopt(std::move(form));
    }

    // Makes `instance` the first time it is asked for, owned like the
    // windows made at start-up; every later call gives the same window.
    template <typename Form> static Form &formOnce(Form *&instance)
    {
        if (!instance)
            static_cast<Application *>(QCoreApplication::instance())->createForm(instance);
        return *instance;
    }

    // Shows the main window centred on the screen and runs the event loop
    // until the program is told to end.
    void run();

    // Ends the event loop; run() then returns.
    static void terminate();

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool event(QEvent *event) override;

private:
    void adopt(std::unique_ptr<QWidget> form);

    std::vector<std::unique_ptr<QWidget>> m_forms;
};

// Runs a command and shows an error that escapes it in the error box, so it
// never unwinds through Qt's event loop. Every menu command goes through it.
template <typename Command> auto guarded(Command command)
{
    return [command = std::move(command)] {
        try {
            command();
        } catch (const std::exception &error) {
            msgbox::showError(error);
        }
    };
}
