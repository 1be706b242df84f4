// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windowplacement.h"

#include "platform/windowicon.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWidget> theMainWindow;

} // namespace

void setMainWindow(QWidget *window)
{
    theMainWindow = window;
}

void setOwnerWindow(QWidget *window)
{
    windowicon::makeNativeWindow(window);
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    QWindow *owner = nullptr;
    for (QWidget *candidate :
        { QApplication::activeModalWidget(), QApplication::activeWindow(), theMainWindow.data() }) {
        if (candidate && candidate != window && candidate->isVisible() && candidate->windowHandle()) {
            owner = candidate->windowHandle();
            break;
        }
    }
    // Set at every showing, so a window shown again does not keep an owner
    // that has closed since.
    handle->setTransientParent(owner);
}

void centreWindowOnScreen(QWidget *window)
{
    windowicon::makeNativeWindow(window);
    QScreen *screen = window->screen();
    if (!screen)
        return;
    // The frame as the platform knows it now, not the widget's copy of it,
    // which is not renewed once the window manager has framed the window.
    QMargins margins;
    if (const QWindow *handle = window->windowHandle())
        margins = handle->frameMargins();
    // A hidden window has no frame on X11; the one it had when last shown
    // is the best guess, and saves the window a jump when it is activated.
    if (margins.isNull()) {
        const QRect inner = window->geometry();
        const QRect outer = window->frameGeometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
            outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    QRect frame = window->geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    const QPoint inside = frame.topLeft() + QPoint(margins.left(), margins.top());
    // Placed by the inside of the window, so no window manager reads the
    // position as its frame's. A position of our own also keeps QDialog
    // from guessing one from the frames of other windows.
    if (inside != window->geometry().topLeft() || !window->testAttribute(Qt::WA_Moved))
        window->setGeometry(QRect(inside, window->size()));
}

namespace {

const QString centreWhenFramedName = QStringLiteral("centreWhenFramed");

class CentreWhenFramed : public QObject {
public:
    explicit CentreWhenFramed(QWidget *window)
        : QObject(window)
    {
        setObjectName(centreWhenFramedName);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            auto *window = static_cast<QWidget *>(watched);
            centreWindowOnScreen(window);
            // The window manager may tell its frame a moment after it has
            // activated the window; a look again shortly after catches it.
            // No person moves a window that fast.
            // The timers are the window's children, so a window closed
            // and destroyed at once takes them along.
            for (int ms : { 100, 300 }) {
                auto *again = new QTimer(window);
                again->setSingleShot(true);
                QObject::connect(again, &QTimer::timeout, window, [window, again] {
                    if (window->isVisible())
                        centreWindowOnScreen(window);
                    again->deleteLater();
                });
                again->start(ms);
            }
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreWindowWhenFramed(QWidget *window)
{
    // One watcher at a time: a window shown again before it was activated
    // keeps the one it has.
    if (window->findChild<QObject *>(centreWhenFramedName, Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new CentreWhenFramed(window));
}
