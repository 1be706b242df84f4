// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frames of the program's windows under Qt's Wayland client, where the
// client draws them itself (xdg-shell without server-side decorations, as
// under mutter and weston). Qt 6.4's own decoration gives every window
// minimise and maximise buttons and cuts long captions; this one offers
// what decorationlayout.h says and writes the caption whole.
//
// Qt's Wayland client loads it as the "kvarelin" decoration; the program
// points Qt at it (src/platform/waylandframes.h). It uses Qt's private
// decoration API, which holds within one Qt release: it is built only
// against Qt Wayland 6.4.

#include "decorationlayout.h"
#include "gnomesettings.h"
#include "modaldialogs.h"

#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QWindow>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <optional>

namespace {

using decorationlayout::Button;
using QtWaylandClient::QWaylandAbstractDecoration;
using QtWaylandClient::QWaylandInputDevice;

QColor mixed(const QColor &from, const QColor &to, qreal share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
        from.greenF() + (to.greenF() - from.greenF()) * share,
        from.blueF() + (to.blueF() - from.blueF()) * share);
}

// The desktop the frames are drawn for, read once (GNOME's setting
// is not followed while the program runs).
const decorationlayout::Desktop &desktop()
{
    static const decorationlayout::Desktop read = gnomesettings::currentDesktop();
    return read;
}

QString nameOf(Button button)
{
    switch (button) {
    case Button::Close:
        return QStringLiteral("close");
    case Button::Maximise:
        return QStringLiteral("maximise");
    case Button::Minimise:
        return QStringLiteral("minimise");
    }
    return {};
}

class KvarelinDecoration : public QWaylandAbstractDecoration {
public:
    QMargins margins(MarginsType type) const override
    {
        if (type == ShadowsOnly || !window())
            return {};
        return decorationlayout::margins(titleFont(), resizable(), desktop());
    }

    bool handleMouse(QWaylandInputDevice *device, const QPointF &local, const QPointF &global,
        Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) override;
    bool handleTouch(QWaylandInputDevice *device, const QPointF &local, const QPointF &global,
        QEventPoint::State state, Qt::KeyboardModifiers modifiers) override;

protected:
    void paint(QPaintDevice *device) override;

private:
    static QFont titleFont() { return decorationlayout::titleFont(QGuiApplication::font(), desktop()); }

    bool resizable() const { return window()->minimumSize() != window()->maximumSize(); }

    // The window's size without the frame, in the surface's coordinates.
    QSize contentSize() const { return window()->handle()->geometry().size(); }

    decorationlayout::Layout currentLayout() const
    {
        return decorationlayout::layout(
            window()->title(), titleFont(), contentSize(), window()->flags(), resizable(), desktop());
    }

    std::optional<Button> buttonAt(const QPointF &local) const
    {
        for (const auto &[button, place] : currentLayout().buttons) {
            if (QRectF(place).contains(local))
                return button;
        }
        return std::nullopt;
    }

    Qt::Edges edgesAt(const QPointF &local) const;
    void press(Button button);

    std::optional<Button> m_pressed;
};

Qt::Edges KvarelinDecoration::edgesAt(const QPointF &local) const
{
    if (!resizable())
        return {};
    const QMargins frame = margins(Full);
    const QSize whole = contentSize().grownBy(frame);
    const int grip = frame.left();
    Qt::Edges edges;
    if (local.x() < grip)
        edges |= Qt::LeftEdge;
    if (local.x() >= whole.width() - grip)
        edges |= Qt::RightEdge;
    if (local.y() < grip)
        edges |= Qt::TopEdge;
    if (local.y() >= whole.height() - grip)
        edges |= Qt::BottomEdge;
    return edges;
}

void KvarelinDecoration::press(Button button)
{
    switch (button) {
    case Button::Close:
        QWindowSystemInterface::handleCloseEvent(window());
        break;
    case Button::Maximise:
        window()->setWindowStates(window()->windowStates() ^ Qt::WindowMaximized);
        break;
    case Button::Minimise:
        window()->setWindowState(Qt::WindowMinimized);
        break;
    }
}

bool KvarelinDecoration::handleMouse(QWaylandInputDevice *device, const QPointF &local, const QPointF &global,
    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(global);
    Q_UNUSED(modifiers);
    const QMargins frame = margins(Full);
    if (QRectF(QRect(QPoint(frame.left(), frame.top()), contentSize())).contains(local)) {
        m_pressed.reset();
        setMouseButtons(buttons);
        return false;
    }
    const std::optional<Button> button = buttonAt(local);
    if (isLeftClicked(buttons)) {
        if (const Qt::Edges edges = edgesAt(local))
            startResize(device, edges, buttons);
        else if (button)
            m_pressed = button;
        else if (local.y() < frame.top())
            startMove(device, buttons);
    } else if (isLeftReleased(buttons)) {
        // A button acts when the press and the release are both on it.
        if (m_pressed && m_pressed == button)
            press(*button);
        m_pressed.reset();
    }
    setMouseButtons(buttons);
    return true;
}

bool KvarelinDecoration::handleTouch(QWaylandInputDevice *device, const QPointF &local, const QPointF &global,
    QEventPoint::State state, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(global);
    Q_UNUSED(modifiers);
    if (state != QEventPoint::Pressed)
        return false;
    if (const std::optional<Button> button = buttonAt(local)) {
        press(*button);
        return true;
    }
    if (local.y() < margins(Full).top()) {
        // startMove() takes the touch as a press of the left button.
        setMouseButtons(Qt::NoButton);
        startMove(device, Qt::LeftButton);
        return true;
    }
    return false;
}

void KvarelinDecoration::paint(QPaintDevice *device)
{
    // The frame is painted before the window's first picture goes to the
    // compositor, which places the window when it gets that picture.
    modaldialogs::nameIfModal(window());
    const decorationlayout::Layout layout = currentLayout();
    const QPalette palette = QGuiApplication::palette();
    const QColor background = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const bool active = window()->handle()->isActive();
    // The active window's bar stands out from the dialog's own background;
    // an inactive one's caption is dimmer yet still well readable. GNOME's
    // bars stand out less, and their buttons are round.
    const bool gnome = desktop().gnome;
    const QColor bar = active ? mixed(background, text, gnome ? 0.07 : 0.14) : background;
    const QColor ink = active ? text : mixed(text, background, 0.35);
    const QColor edge = mixed(background, text, 0.45);

    const QSize whole = contentSize().grownBy(layout.margins);
    QPainter painter(device);
    QRegion frame(QRect(QPoint(), whole));
    frame -= QRect(QPoint(layout.margins.left(), layout.margins.top()), contentSize());
    painter.setClipRegion(frame);
    painter.fillRect(QRect(QPoint(), whole), edge);
    painter.fillRect(
        layout.titleBar.adjusted(layout.margins.left(), layout.margins.left(), -layout.margins.right(), 0),
        bar);

    painter.setPen(ink);
    painter.setFont(layout.captionFont);
    painter.drawText(
        layout.caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, layout.captionText);

    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QStringList names;
    for (const auto &[button, place] : layout.buttons) {
        names.append(nameOf(button));
        if (gnome) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(mixed(bar, text, 0.1));
            painter.drawEllipse(QRectF(place));
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
        }
        const qreal inset = place.width() / (gnome ? 3.0 : 4.0);
        const QRectF symbol = QRectF(place).marginsRemoved(QMarginsF(inset, inset, inset, inset));
        switch (button) {
        case Button::Close:
            painter.drawLine(symbol.topLeft(), symbol.bottomRight());
            painter.drawLine(symbol.topRight(), symbol.bottomLeft());
            break;
        case Button::Maximise:
            painter.drawRect(symbol);
            break;
        case Button::Minimise:
            painter.drawLine(symbol.bottomLeft(), symbol.bottomRight());
            break;
        }
    }
    // What the frame offers, for the tests that run on a real compositor.
    window()->setProperty("kvarelinFrameButtons", names);
    window()->setProperty("kvarelinFrameCaption", layout.captionText);
}

} // namespace

namespace QtWaylandClient {

class KvarelinDecorationPlugin : public QWaylandDecorationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "kvarelin.json")
public:
    QWaylandAbstractDecoration *create(const QString &key, const QStringList &parameters) override
    {
        Q_UNUSED(key);
        Q_UNUSED(parameters);
        return new KvarelinDecoration;
    }
};

} // namespace QtWaylandClient

#include "kvarelindecoration.moc"
