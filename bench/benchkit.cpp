// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchkit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KV_HAVE_CALLGRIND 1
#endif

namespace benchkit {

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *window, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            // Queued, so it runs after the whole window has been painted
            // and flushed, not in the middle of the paint.
            QMetaObject::invokeMethod(qApp, std::move(m_then), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

class Mapped : public QObject {
public:
    Mapped(QWidget *window, std::int64_t since, std::function<void(std::int64_t)> then)
        : QObject(window)
        , m_window(window)
        , m_since(since)
        , m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched == m_window->windowHandle()
            && m_window->windowHandle()->isExposed()) {
            const std::int64_t ns = monotonicNs() - m_since;
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                qApp, [then = std::move(m_then), ns] { then(ns); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::int64_t m_since;
    std::function<void(std::int64_t)> m_then;
};

void print(const char *kind, const QString &label, const QString &rest)
{
    std::printf("%s %s %s\n", kind, qPrintable(label), qPrintable(rest));
    std::fflush(stdout);
}

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> then)
{
    new FirstPaint(window, std::move(then));
}

void afterMapped(QWidget *window, std::int64_t since, std::function<void(std::int64_t)> then)
{
    new Mapped(window, since, std::move(then));
}

void zeroCounts()
{
#ifdef KV_HAVE_CALLGRIND
    CALLGRIND_ZERO_STATS;
#endif
}

void dumpCounts(const QString &label)
{
#ifdef KV_HAVE_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(label.toUtf8().constData());
#else
    Q_UNUSED(label);
#endif
}

void sample(const QString &label, std::int64_t nanoseconds)
{
    print("sample", label, QString::number(nanoseconds));
}

void value(const QString &label, std::int64_t number)
{
    print("value", label, QString::number(number));
}

void error(const QString &label, const QString &text)
{
    print("error", label, text);
}

void KeyClock::keyAfter(QWidget *window, int delayMs, std::function<void()> click)
{
    QTimer::singleShot(delayMs, window, [this, window, click] {
        m_pressed = monotonicNs();
        if (!pressReturnOnX()) {
            click();
            return;
        }
        QTimer::singleShot(5000, window, [click] {
            error(QStringLiteral("keys"), QStringLiteral("Return did not reach the window"));
            click();
        });
    });
}

void KeyClock::shown(const QString &label)
{
    if (m_pressed < 0)
        return;
    sample(label, monotonicNs() - m_pressed);
    // When the key was pressed, to be laid beside the syncs slowsync.so saw.
    sample(label + QStringLiteral("-pressed-at"), m_pressed);
    m_pressed = -1;
}

Autopilot::Autopilot(Answer answer)
    : m_answer(std::move(answer))
{
    qApp->installEventFilter(this);
}

Autopilot::~Autopilot()
{
    qApp->removeEventFilter(this);
}

bool Autopilot::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || window != QApplication::activeModalWidget()
        || window->property("benchAnswered").toBool())
        return false;
    window->setProperty("benchAnswered", true);
    QPointer<QWidget> target(window);
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            if (target)
                m_answer(target);
        },
        Qt::QueuedConnection);
    return false;
}

} // namespace benchkit
