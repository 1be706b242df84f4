// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the program's benchmark and the baseline's share, so that both sides
// are measured in exactly the same way:
// - a window counts as "on screen" once its first paint has been handed to
//   the window system, that is when the event loop comes back after the
//   first paint event of the window itself;
// - every figure is printed as one line "<kind> <label> <value>" on
//   standard output, for bench/measure.py to gather;
// - instruction counts come from callgrind client requests: the cost
//   between zeroCounts() and dumpCounts(label) lands in one dump named
//   label. Outside valgrind both are a few no-op instructions.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace benchkit {

// Calls `then` from the event loop once `window` has had its first paint.
void afterFirstPaint(QWidget *window, std::function<void()> then);

void zeroCounts();
void dumpCounts(const QString &label);

// "sample <label> <ns>", "value <label> <number>", "error <label> <text>".
void sample(const QString &label, std::int64_t nanoseconds);
void value(const QString &label, std::int64_t number);
void error(const QString &label, const QString &text);

// From /proc/self/status and the allocator.
std::int64_t residentKiB();
std::int64_t peakResidentKiB();
std::int64_t heapInUseBytes();

// Answers every modal window of the application as soon as it has had its
// first paint, without waiting: `answer` gets the window, from the event
// loop, once per window. Installed on the application while it lives.
class Autopilot : public QObject {
public:
    using Answer = std::function<void(QWidget *window)>;
    explicit Autopilot(Answer answer);
    ~Autopilot() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Answer m_answer;
};

} // namespace benchkit
