// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/modalresponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdio>

ModalResponder::ModalResponder(int timeLimitMs)
    : m_limit(timeLimitMs)
    , m_announce(qEnvironmentVariableIsSet("KVARELIN_RESPONDER_STEPS"))
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalResponder::poll);
    m_clock.start();
    m_timer.start();
}

ModalResponder::~ModalResponder() = default;

ModalResponder &ModalResponder::then(const QString &windowClass, Action action, const QString &title)
{
    m_steps.push_back({ windowClass, title, std::move(action), false });
    return *this;
}

ModalResponder &ModalResponder::thenSame(const QString &windowClass, Action action, const QString &title)
{
    m_steps.push_back({ windowClass, title, std::move(action), true });
    return *this;
}

QString ModalResponder::report() const
{
    QString text = QStringLiteral("steps run: %1 of %2").arg(m_next).arg(m_steps.size());
    if (!m_errors.isEmpty())
        text += QStringLiteral("; errors: ") + m_errors.join(QStringLiteral("; "));
    if (!m_seen.isEmpty())
        text += QStringLiteral("; last window: ") + m_seen.last();
    return text;
}

void ModalResponder::poll()
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window || !window->isVisible())
        return;

    if (!m_givenUp && m_clock.elapsed() > m_limit) {
        m_errors << QStringLiteral("%1 ms passed without a step").arg(m_limit);
        m_givenUp = true;
    }
    if (m_givenUp) {
        closeEverything(window);
        return;
    }
    // A person acts on a window once it has come up as the active one; until
    // then it has no keyboard focus (a busy machine shows the gap, above all
    // under Wine). The window system may call it active a moment before the
    // application has made it so and given a control the focus (Wayland
    // does), so both must agree.
    if (!window->isActiveWindow() || QApplication::activeWindow() != window)
        return;
    if (m_next == m_steps.size()) {
        if (window == m_last)
            return; // still closing from the last step
        m_errors << QStringLiteral("no step left for %1 \"%2\"")
                        .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
        m_givenUp = true;
        closeEverything(window);
        return;
    }

    const Step &step = m_steps[m_next];
    if (window == m_last && !step.allowSame)
        return;
    const QString cls = QString::fromLatin1(window->metaObject()->className());
    if (cls != step.windowClass || (!step.title.isNull() && window->windowTitle() != step.title)) {
        if (window == m_last)
            return;
        m_errors << QStringLiteral("step %1 expected %2 \"%3\", found %4 \"%5\"")
                        .arg(m_next + 1)
                        .arg(step.windowClass, step.title, cls, window->windowTitle());
        m_givenUp = true;
        closeEverything(window);
        return;
    }
    ++m_next;
    m_last = window;
    m_seen << cls + QStringLiteral(": ") + window->windowTitle();
    m_clock.restart();
    if (m_announce) {
        std::fprintf(stderr, "responder: step %d: %s\n", int(m_next), qPrintable(m_seen.last()));
        std::fflush(stderr);
    }
    if (m_beforeEach)
        m_beforeEach(window);
    // The action may start a nested modal loop; keep polling meanwhile.
    step.action(window);
}

void ModalResponder::closeEverything(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        const auto buttons = box->buttons();
        if (!buttons.isEmpty())
            buttons.first()->click();
        return;
    }
    window->close();
}

QRect frameNow(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? window->geometry().marginsAdded(handle->frameMargins()) : window->frameGeometry();
}

namespace act {

void type(QWidget *window, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>();
    if (!edit) {
        QTest::qFail("the window has no edit box", __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->setFocus(Qt::MouseFocusReason);
    typeText(edit, text);
}

void typeText(QWidget *target, const QString &text)
{
    // QTest::keyClicks() knows only Latin-1 keys; a key event carrying the
    // character as its text is what a Cyrillic keyboard layout delivers.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n - 1;
        if (ch.size() == 1 && ch[0].unicode() < 0x80 && ch[0].isPrint()) {
            QTest::keyClick(target, ch[0].toLatin1());
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, ch, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, ch, Qt::NoModifier);
    }
}

void tick(QWidget *window, const QString &letters)
{
    for (QChar letter : letters) {
        auto *box = window->findChild<QCheckBox *>(QStringLiteral("Choice") + letter);
        if (!box || !box->isVisible()) {
            QTest::qFail(qPrintable(QStringLiteral("no answer box %1").arg(letter)), __FILE__, __LINE__);
            continue;
        }
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
}

void press(QWidget *window, const QString &buttonText)
{
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->text() == buttonText && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no button \"%1\"").arg(buttonText)), __FILE__, __LINE__);
}

void key(QWidget *window, int key)
{
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != window)
        target = window;
    QTest::keyClick(target, Qt::Key(key));
}

void closeByTitleBar(QWidget *window)
{
    // What the window system sends when the title bar's close button is
    // clicked: a close event to the native window, not a call to close().
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

void dismiss(QWidget *window, const QString &how)
{
    if (how == u"Escape")
        key(window, Qt::Key_Escape);
    else if (how == u"Enter")
        key(window, Qt::Key_Return);
    else if (how == u"Space")
        key(window, Qt::Key_Space);
    else if (how == u"close")
        closeByTitleBar(window);
    else
        press(window, how);
}

} // namespace act
