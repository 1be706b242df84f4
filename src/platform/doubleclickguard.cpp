// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/doubleclickguard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

namespace {

// The time stamp of the last mouse press anywhere in the program, kept by
// one application-wide filter from the first guarded dialog on.
class PressClock : public QObject {
public:
    static PressClock &instance()
    {
        static QPointer<PressClock> clock;
        if (!clock) {
            clock = new PressClock(qApp);
            qApp->installEventFilter(clock);
        }
        return *clock;
    }

    bool seen = false;
    quint64 last = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            seen = true;
            last = static_cast<QMouseEvent *>(event)->timestamp();
        }
        return false;
    }

private:
    using QObject::QObject;
};

class DoubleClickGuard : public QObject {
public:
    explicit DoubleClickGuard(QWidget *dialog)
        : QObject(dialog)
        , m_dialog(dialog)
    {
        // Before this filter, so it sees the press before it is recorded.
        PressClock::instance();
        qApp->installEventFilter(this);
    }
    ~DoubleClickGuard() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == m_dialog) {
                m_shown.start();
                m_pressBefore = PressClock::instance().seen;
                m_pressBeforeAt = PressClock::instance().last;
                m_ignoring = QGuiApplication::mouseButtons() != Qt::NoButton;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (!widget || (widget != m_dialog && !m_dialog->isAncestorOf(widget)))
                return false;
            return ignore(static_cast<QMouseEvent *>(event));
        }
        default:
            return false;
        }
    }

private:
    bool ignore(const QMouseEvent *event)
    {
        const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (event->type() != QEvent::MouseButtonRelease && !m_ignoring && m_shown.isValid()
            && quint64(m_shown.elapsed()) < interval && m_pressBefore && event->timestamp() >= m_pressBeforeAt
            && event->timestamp() - m_pressBeforeAt < interval)
            m_ignoring = true;
        const bool ignored = m_ignoring;
        if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
            m_ignoring = false;
        return ignored;
    }

    QWidget *m_dialog;
    QElapsedTimer m_shown;
    bool m_pressBefore = false;
    quint64 m_pressBeforeAt = 0;
    bool m_ignoring = false;
};

} // namespace

void guardAgainstDoubleClick(QWidget *dialog)
{
    new DoubleClickGuard(dialog);
}
