// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application object: Qt's, plus what the program expects of it.
// - The interface is Russian whatever the system's locale: Qt's own texts
//   come from its Russian translation, compiled into the resources.
// - Every window uses "MS Sans Serif" at 11 pixels (8 points at 96 dpi);
//   where that family is missing, the PT Sans the program ships stands in.
//   The font holds against a platform theme (qt6ct, KDE, GNOME) that hands
//   Qt fonts of its own, for the whole program or per widget class: the
//   fixed window geometry is laid out for this font only.
// - Docks and Wayland compositors know the program by its desktop entry's
//   id; the window icon carries the sizes they ask for.
// - It owns the long-lived windows, made with createForm(); the first one
//   made is the main window, shown by run() and closing it ends the program.
// - An error that escapes an event handler is shown in the error box and
//   the program goes on.

#include "platform/messagebox.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTranslator>
#include <QWidget>

#include <memory>
#include <vector>

class Application : public QApplication {
    Q_OBJECT
public:
    // The command line is not read: Qt sees only the program's name.
    explicit Application(char *programName);

    // Called by main before the application object exists. Where no window
    // system can be reached (no DISPLAY or WAYLAND_DISPLAY on X11/Wayland
    // systems, or Qt's platform plugin fails to start), the program prints
    // one line in Russian and English on standard error and ends with exit
    // code 1, instead of Qt's English-only abort.
    static void checkDisplay();
    ~Application() override;

    template <typename Form> void createForm(Form *&instance)
    {
        auto form = std::make_unique<Form>();
        instance = form.get();
        adopt(std::move(form));
    }

    // Shows the main window centred on the screen and runs the event loop
    // until the program is told to end.
    void run();

    // Ends the event loop; run() then returns.
    static void terminate();
    // The first window createForm() made, or null before there is one.
    static QWidget *mainWindow();

    bool notify(QObject *receiver, QEvent *event) override;

    // Sets up the font and the translation for the whole program. The
    // constructor calls it; tests that make their own QApplication call it
    // directly. Safe to call more than once.
    static void setUpLook();

    // The font every window uses (valid once setUpLook() has run).
    static QFont programFont();

    // Plants the program's font for the whole program and for every widget
    // class a platform theme may give a font of its own. Runs at start-up
    // and again whenever the application's fonts change.
    static void holdProgramFont();

    // The id of the desktop entry, the AppStream metainfo and the icon.
    static QString desktopId();

    // The window icon at every size a desktop asks for.
    static QIcon programIcon();

protected:
    bool event(QEvent *event) override;

private:
    void adopt(std::unique_ptr<QWidget> form);

    std::vector<std::unique_ptr<QWidget>> m_forms;
};

// Moves a window so that its whole frame is centred on its screen's
// available area. The native window is made first, so the frame is known
// wherever the platform can tell it.
void centreWindowOnScreen(QWidget *window);

// Centres the window again when it is first activated after this call: a
// window manager frames a window only once it is mapped, so only then is
// the frame's real size known.
void centreWindowWhenFramed(QWidget *window);

// Makes the window a modal window opens over its owner: the modal window on
// top, else the active window, else the main window. The window system keeps
// a window above its owner and gives it no taskbar button of its own; a
// window without one may be buried under the window it blocks by a click
// on that window (Wayland and Windows let that happen). Call it before
// every showing.
void setOwnerWindow(QWidget *window);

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
