// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "decorationlayout.h"

#include <QFontMetrics>

#include <algorithm>

namespace decorationlayout {

namespace {

// Room around the buttons and the caption, in logical pixels.
constexpr int buttonGap = 4;
constexpr int captionPadding = 8;

int titleBarHeight(const QFont &titleFont)
{
    return std::max(QFontMetrics(titleFont).height() + 12, 26);
}

} // namespace

QList<Button> buttonsFor(Qt::WindowFlags flags, bool resizable)
{
    QList<Button> buttons { Button::Close };
    if (resizable && flags.testFlag(Qt::WindowMaximizeButtonHint))
        buttons.append(Button::Maximise);
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        buttons.append(Button::Minimise);
    return buttons;
}

QMargins margins(const QFont &titleFont, bool resizable)
{
    const int edge = resizable ? 4 : 1;
    return { edge, titleBarHeight(titleFont), edge, edge };
}

Layout layout(
    const QString &title, const QFont &titleFont, QSize contentSize, Qt::WindowFlags flags, bool resizable)
{
    Layout result;
    result.margins = margins(titleFont, resizable);
    const int width = contentSize.width() + result.margins.left() + result.margins.right();
    const int height = result.margins.top();
    result.titleBar = QRect(0, 0, width, height);

    const int side = height - 2 * buttonGap - 2;
    int right = width - result.margins.right() - buttonGap;
    for (const Button button : buttonsFor(flags, resizable)) {
        const QRect place(right - side, (height - side) / 2, side, side);
        result.buttons.append({ button, place });
        right = place.left() - buttonGap;
    }

    // The caption keeps clear of the buttons; it stands in the middle of
    // the bar where it fits there, else as far left as it may.
    const int left = result.margins.left() + captionPadding;
    const int room = std::max(0, right - captionPadding - left);
    // The program's font may be sized in points or in pixels: the caption
    // goes down in steps of a tenth of the given size, in the same unit.
    QFont font = titleFont;
    const bool inPixels = font.pointSizeF() <= 0;
    const qreal start = inPixels ? font.pixelSize() : font.pointSizeF();
    const auto resize = [&](qreal size) {
        if (inPixels)
            font.setPixelSize(qRound(size));
        else
            font.setPointSizeF(size);
    };
    for (int step = 0; step <= 10; ++step) {
        const qreal size = start * (1.0 - step / 10.0);
        if (size < start * leastCaptionScale - 0.01)
            break;
        resize(size);
        if (QFontMetrics(font).horizontalAdvance(title) <= room)
            break;
    }
    const QFontMetrics metrics(font);
    result.captionFont = font;
    result.captionText
        = metrics.horizontalAdvance(title) <= room ? title : metrics.elidedText(title, Qt::ElideRight, room);
    const int textWidth = std::min(room, metrics.horizontalAdvance(result.captionText));
    int x = (width - textWidth) / 2;
    if (x < left || x + textWidth > left + room)
        x = left;
    result.caption = QRect(x, 0, textWidth, height);
    return result;
}

} // namespace decorationlayout
