// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/modalform.h"

#include "platform/application.h"
#include "platform/look.h"
#include "platform/windowplacement.h"

#include <QKeyEvent>
#include <QPushButton>

ModalForm::ModalForm(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
{
    setModal(true);
    // Set before the window description makes the controls, so they are
    // born with it instead of being told one by one.
    setFont(look::programFont());
}

int ModalForm::showModal()
{
    setOwnerWindow(this);
    // Centred at every showing, and again once the window manager has
    // framed it.
    centreWindowOnScreen(this);
    centreWindowWhenFramed(this);
    return exec();
}

void ModalForm::bindButtons(std::initializer_list<Handler> handlers)
{
    setFixedSize(size());

    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // A platform theme names the keys that press a focused button
        // (QPlatformTheme::ButtonPressKeys). GNOME's and the GTK one name
        // Return and Enter as well as Space, so a focused check box would
        // take Enter as its own press and the default button would never
        // see it. Enter and Return on such a button come to this window.
        if (!qobject_cast<QPushButton *>(button))
            button->installEventFilter(this);
        auto *modal = qobject_cast<ModalButton *>(button);
        if (!modal)
            continue;
        if (modal->isCancel())
            m_cancelButton = button;
        if (modal->modalResult() == 0)
            continue;
        // An error in a handler is reported like any other command's; it
        // must not unwind through Qt's event loop.
        std::function<void()> onClick;
        for (const auto &[target, handler] : handlers) {
            if (target == button && handler)
                onClick = guarded(handler);
        }
        const int modalResult = modal->modalResult();
        connect(button, &QAbstractButton::clicked, this, [this, modalResult, onClick] {
            setResult(modalResult);
            if (onClick)
                onClick();
            done(modalResult);
        });
    }
}

void ModalForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_enterNeedsFocusedButton && !qobject_cast<QPushButton *>(focusWidget())) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton && m_cancelButton->isVisible() && m_cancelButton->isEnabled())
            m_cancelButton->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ModalForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The press is the window's, as if the button had ignored it;
            // the release belongs to no button then.
            if (event->type() == QEvent::KeyPress)
                keyPressEvent(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ModalForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every showing starts with the focus on the first control of the tab
    // order, as the window description lists it.
    QWidget *w = this;
    while ((w = w->nextInFocusChain()) != this) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void ModalForm::reject()
{
    done(ModalCancel);
}
