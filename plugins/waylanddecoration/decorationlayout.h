// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The geometry of the frame the program draws around its windows on
// Wayland (the decoration plugin, kvarelindecoration.cpp): which buttons
// the title bar offers, where they and the caption stand, and the font the
// caption is written in. Kept apart from Qt's Wayland client so that it can
// be tested on any platform.
//
// The title bar always has a close button; a minimise button only where the
// window's flags ask for one, and a maximise button only where they ask for
// one and the window can change its size (a fixed dialog thrown to full
// screen would sit in a corner of it). The caption is written whole
// wherever the window is wide enough: the font gets smaller, down to a
// least size, before anything is cut.

#include <QFont>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <Qt>

namespace decorationlayout {

enum class Button { Close, Maximise, Minimise };

// The buttons from right to left.
QList<Button> buttonsFor(Qt::WindowFlags flags, bool resizable);

// The frame's widths around the window's content: the title bar on top, a
// thin edge elsewhere, wide enough to be taken for resizing where the
// window can be resized.
QMargins margins(const QFont &titleFont, bool resizable);

struct Layout {
    QMargins margins;
    // In the coordinates of the whole surface (content and frame).
    QRect titleBar;
    QList<QPair<Button, QRect>> buttons;
    QRect caption;
    QFont captionFont;
    // The caption as drawn: the title itself, or cut with an ellipsis where
    // even the least font does not fit.
    QString captionText;
};

// titleFont is the font of a caption that has room; contentSize the
// window's own size.
Layout layout(
    const QString &title, const QFont &titleFont, QSize contentSize, Qt::WindowFlags flags, bool resizable);

// The least size the caption goes down to before it is cut, as a share of
// the title font's.
constexpr qreal leastCaptionScale = 0.7;

} // namespace decorationlayout
