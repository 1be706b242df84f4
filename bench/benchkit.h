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

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace benchkit {

// Calls `then` from the event loop once `window` has had its first paint.
void afterFirstPaint(QWidget *window, std::function<void()> then);

// Calls `then` once the window system has mapped `window` (its first expose
// event), with the nanoseconds from `since` on the monotonic clock (the
// clock of Python's time.monotonic_ns(), so a parent can pass the moment
// it started the process).
void afterMapped(QWidget *window, std::int64_t since, std::function<void(std::int64_t)> then);

// Now on the monotonic clock, in nanoseconds.
std::int64_t monotonicNs();

void zeroCounts();
void dumpCounts(const QString &label);

// "sample <label> <ns>", "value <label> <number>", "error <label> <text>".
void sample(const QString &label, std::int64_t nanoseconds);
void value(const QString &label, std::int64_t number);
void error(const QString &label, const QString &text);

// The resident memory and its peak (KiB) and the heap in use (bytes), from
// the system and the allocator (benchkit_posix.cpp, benchkit_win.cpp); -1
// where the system does not tell.
std::int64_t residentKiB();
std::int64_t peakResidentKiB();
std::int64_t heapInUseBytes();

// Build, show and first paint of one dialog: `make` builds it, `show` shows
// it modally as its program does; closed on its first paint. Printed as one
// sample and one callgrind dump named "<label>/<round>".
template <typename Make, typename Show>
void measureDialog(const QString &label, int round, Make make, Show show)
{
    QElapsedTimer clock;
    std::int64_t ns = -1;
    zeroCounts();
    clock.start();
    auto dialog = make();
    auto *shown = dialog.get();
    afterFirstPaint(shown, [&] {
        ns = clock.nsecsElapsed();
        dumpCounts(QStringLiteral("%1/%2").arg(label).arg(round));
        shown->done(1);
    });
    show(*dialog);
    dialog.reset();
    sample(label, ns);
}

// Presses and releases Return through the X server (XTest), as a keyboard
// does; false where the program does not run on X11.
bool pressReturnOnX();

// "Да" by the keyboard, as a tester gives it: keyAfter() presses Return
// `delayMs` after a window is on screen (or calls `click` off X11), and
// shown() ends the sample from that key to the next window's first paint.
// If the key has not closed the window within 5 s, `click` does.
class KeyClock {
public:
    void keyAfter(QWidget *window, int delayMs, std::function<void()> click);
    // Called for every window once it is on screen: the key before it, if
    // any, becomes a sample named `label`, and the moment it was pressed
    // (monotonic ns) one named `label`-pressed-at.
    void shown(const QString &label);

private:
    std::int64_t m_pressed = -1;
};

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
