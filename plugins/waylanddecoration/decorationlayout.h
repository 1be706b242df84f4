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
// screen would sit in a corner of it). On GNOME the bar is GNOME's: only
// the buttons its button layout names (org.gnome.desktop.wm.preferences
// button-layout, by default a close button alone), on the sides it names,
// and of those only the ones the window allows; a bold caption and a bar
// as high as mutter's own. The caption is written whole wherever the
// window is wide enough: the font gets smaller, down to a least size,
// before anything is cut.

#include <QFont>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <Qt>

namespace decorationlayout {

enum class Button { Close, Maximise, Minimise };

// The buttons on each side of a title bar, each side from its edge inwards.
struct Sides {
    QList<Button> left;
    QList<Button> right;
    friend bool operator==(const Sides &, const Sides &) = default;
};

// The desktop the frames are drawn for.
struct Desktop {
    // GNOME's look, with the sides its button layout gives.
    bool gnome = false;
    Sides gnomeButtons;
};

// GNOME's default button layout, "appmenu:close".
const QString &gnomeDefaultButtonLayout();

// The sides GNOME's button-layout setting gives, as mutter reads it: the
// buttons left of the colon on the left, the others on the right, each
// named once; names it does not draw for the program (appmenu, menu,
// spacer) or knows not are passed over.
Sides gnomeSides(const QString &buttonLayout);

// Whether XDG_CURRENT_DESKTOP's value names GNOME among its desktops.
bool isGnome(const QString &currentDesktop);

// The buttons from right to left, on a desktop other than GNOME.
QList<Button> buttonsFor(Qt::WindowFlags flags, bool resizable);
// The buttons of each side on the desktop given.
Sides buttonsFor(Qt::WindowFlags flags, bool resizable, const Desktop &desktop);

// The caption's font where it has room: the application's font in bold;
// on GNOME at the size of GNOME's title bar font (11 points).
QFont titleFont(const QFont &applicationFont, const Desktop &desktop);

// The frame's widths around the window's content: the title bar on top, a
// thin edge elsewhere, wide enough to be taken for resizing where the
// window can be resized. On GNOME the bar is at least 37 pixels high, as
// mutter's own.
QMargins margins(const QFont &titleFont, bool resizable, const Desktop &desktop = {});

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
Layout layout(const QString &title, const QFont &titleFont, QSize contentSize, Qt::WindowFlags flags,
    bool resizable, const Desktop &desktop = {});

// The least size the caption goes down to before it is cut, as a share of
// the title font's.
constexpr qreal leastCaptionScale = 0.7;

} // namespace decorationlayout
