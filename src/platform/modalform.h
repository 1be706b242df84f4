// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The base of every dialog and information window: a fixed-size window that
// is shown modally and answers with a modal result.
//
// Buttons get their roles from the window description (.ui), where they are
// ModalButtons: "modalResult" (1 or 2) makes a button close the window with
// that result after its click handler has run, and "cancel" (true) makes
// Escape press it. A window without a cancel button ignores Escape. The
// title bar's close button always gives ModalCancel, without pressing any
// button. Enter presses the focused push button, or the default button when
// the focus is elsewhere (unless the window asks for a focused button only),
// on every desktop: a platform theme that lets Enter press a focused check
// box (GNOME's does) does not get it in these windows. Space still ticks.
//
// Every showing places the whole window, frame included, in the middle of
// its screen, and every window keeps the program's font whatever the
// platform theme gives its widget classes.

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <initializer_list>
#include <utility>

class QAbstractButton;

inline constexpr int ModalOk = 1;
inline constexpr int ModalCancel = 2;

// A push button with its roles in a window as properties of its own, which
// the window description sets through their setters: looking a dynamic
// property up by name walks every property of the class first, twice per
// role and button on every showing of a dialog.
class ModalButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int modalResult READ modalResult WRITE setModalResult)
    Q_PROPERTY(bool cancel READ isCancel WRITE setCancel)
public:
    using QPushButton::QPushButton;

    // 0: the button does not close the window.
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }

    bool isCancel() const { return m_cancel; }
    void setCancel(bool on) { m_cancel = on; }

private:
    int m_modalResult = 0;
    bool m_cancel = false;
};

class ModalForm : public QDialog {
    Q_OBJECT
public:
    explicit ModalForm(QWidget *parent = nullptr);

    // Shows the window modally; returns its modal result (ModalOk or
    // ModalCancel, unless a button of the description says otherwise).
    int showModal();

protected:
    using Handler = std::pair<QAbstractButton *, std::function<void()>>;

    // Call once after setupUi(): fixes the window at its described size and
    // wires up the buttons that carry a modal result, running the given
    // click handler (if any) before the window closes.
    void bindButtons(std::initializer_list<Handler> handlers = {});

    // Enter then presses only a button that has the focus; elsewhere (in a
    // memo, say) it does nothing.
    void setEnterNeedsFocusedButton(bool on) { m_enterNeedsFocusedButton = on; }

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // Closing by the title bar or the system menu.
    void reject() override;

private:
    QAbstractButton *m_cancelButton = nullptr;
    bool m_enterNeedsFocusedButton = false;
};
