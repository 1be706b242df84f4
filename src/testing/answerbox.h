// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An answer box of the question dialog: a check box that a click anywhere
// on its whole place (329 × 17, as the window describes it) ticks or
// unticks, not only a click on its tick mark or its text.
//
// On a dark palette (GNOME's dark style, qt6ct's dark schemes) the styles
// draw the edge of an unticked box barely darker than the window, so the
// box all but vanishes; there the box gets an edge of its own that stands
// out 3:1 from the window, as controls' edges should, and the focused box
// a frame of that colour around its text, where the style's highlight
// would hardly show the keyboard's place. Light palettes keep the style's
// own look.

#include <QCheckBox>

class AnswerBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    // The edge drawn on top of the style's box under a dark `palette`, or
    // an invalid colour under a light one, where the style's look stands.
    static QColor edgeColour(const QPalette &palette);

    // WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black
    // and white).
    static double contrast(const QColor &a, const QColor &b);

    // How far the edge of the box drawn at `box` in `image` stands out from
    // the window's colour, as WCAG measures contrast: the better of the two
    // outer rings, by the ratio nine in ten of its pixels reach.
    static double edgeContrast(const QImage &image, const QRect &box, const QColor &window);

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *event) override;

private:
    // Whether the style's own unticked box already stands out 3:1.
    bool styleEdgeStandsOut() const;
};
