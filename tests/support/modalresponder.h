// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Answers whichever modal window is active, step by step, so a test can run
// a whole test run through its real modal loops. It polls
// QApplication::activeModalWidget(); a step acts when the active window is
// of its class (and has its title, when the step names one). Each window
// is acted on once, unless the step allows the same window again.
//
// Bounded: when the script runs out while a modal window is still open, or
// the time limit passes without a step (the window the next step waits for
// never came), it records an error and closes every modal window it meets
// (answering message boxes with their first button), so a test never hangs.
// A long script on a loaded machine may take longer in all: the limit is
// counted from the last step.
//
// With KVARELIN_RESPONDER_STEPS set in its environment (a test's child
// process, testmain::startChild()), it names every window it acts on on
// its standard error, as the parent's sign that the child is at work.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

class ModalResponder : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(QWidget *window)>;

    explicit ModalResponder(int timeLimitMs = 30000);
    ~ModalResponder() override;

    // Adds a step for a window of class `windowClass` (its metaObject's name,
    // such as "TOKBottomDlg" or "QMessageBox") and, if given, that title.
    ModalResponder &then(const QString &windowClass, Action action, const QString &title = {});
    // Like then(), but the step may act on the window the previous step
    // acted on (for a key that should leave the window open).
    ModalResponder &thenSame(const QString &windowClass, Action action, const QString &title = {});

    // Runs `check` on every window a step is about to act on, before the
    // step's own action.
    ModalResponder &beforeEach(Action check)
    {
        m_beforeEach = std::move(check);
        return *this;
    }

    // Stops watching; a responder left running would take the next test's
    // windows for unexpected ones.
    void stop() { m_timer.stop(); }

    // True when every step has run and nothing went wrong.
    bool finished() const { return m_next == m_steps.size() && m_errors.isEmpty(); }
    QString report() const;
    QStringList errors() const { return m_errors; }
    // "class: title" of every window a step acted on, in order.
    QStringList seen() const { return m_seen; }

    // Lets an action record a failed expectation.
    void fail(const QString &message) { m_errors << message; }

private:
    struct Step {
        QString windowClass;
        QString title;
        Action action;
        bool allowSame;
    };
    void poll();
    void closeEverything(QWidget *window);

    std::vector<Step> m_steps;
    Action m_beforeEach;
    std::size_t m_next = 0;
    QPointer<QWidget> m_last;
    QStringList m_errors;
    QStringList m_seen;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_limit;
    bool m_givenUp = false;
    bool m_announce = false;
};

// The window's frame as the window system knows it at this moment: the
// widget's own frameGeometry() takes a window manager's frame in only a
// while after the window was activated (mutter tells it at once).
QRect frameNow(const QWidget *window);

// Actions on the window a step receives; each is what a person would do.
namespace act {
void type(QWidget *window, const QString &text); // into the window's edit box
void typeText(QWidget *target, const QString &text); // key by key, any characters
void tick(QWidget *window, const QString &letters); // clicks ChoiceA… by letter
void press(QWidget *window, const QString &buttonText); // clicks the button
void key(QWidget *window, int key); // a key press to the focused control
void closeByTitleBar(QWidget *window);
// Closes the window by a named action: "Escape", "Enter" or "Space" (that
// key to the focused control), "close" (the title bar's close button), or
// else the text of the button to click.
void dismiss(QWidget *window, const QString &how);
} // namespace act
