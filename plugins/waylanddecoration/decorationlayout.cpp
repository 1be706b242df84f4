// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "decorationlayout.h"

#include <QFontMetrics>

#include <algorithm>
#include <optional>

namespace decorationlayout {

namespace {

// Room around the buttons and the caption, in logical pixels.
constexpr int buttonGap = 4;
constexpr int captionPadding = 8;

// mutter's title bar under GNOME's Adwaita theme, at a scale of 1.
constexpr int gnomeTitleBarHeight = 37;
constexpr qreal gnomeTitlePointSize = 11;

// The bar grows with the caption's font but has a floor: a text height of 14 gives 26 pixels off
// GNOME, 18 gives 30; on GNOME the font takes over from the floor once its height passes 21.
// layout() derives the button places from this height.
int titleBarHeight(const QFont &titleFont, const Desktop &desktop)
{
    const int text = QFontMetrics(titleFont).height();
    if (desktop.gnome)
        return std::max(text + 16, gnomeTitleBarHeight);
    return std::max(text + 12, 26);
}

bool allowed(Button button, Qt::WindowFlags flags, bool resizable)
{
    switch (button) {
    case Button::Close:
        return true;
    case Button::Maximise:
        return resizable && flags.testFlag(Qt::WindowMaximizeButtonHint);
    case Button::Minimise:
        return flags.testFlag(Qt::WindowMinimizeButtonHint);
    }
    return false;
}

// Keeps the order of the list given, which the callers rely on: it is the order from the bar's
// edge inwards.
QList<Button> allowedOf(const QList<Button> &buttons, Qt::WindowFlags flags, bool resizable)
{
    QList<Button> result;
    for (const Button button : buttons) {
        if (allowed(button, flags, resizable))
            result.append(button);
    }
    return result;
}

} // namespace

const QString &gnomeDefaultButtonLayout()
{
    static const QString layout = QStringLiteral("appmenu:close");
    return layout;
}

Sides gnomeSides(const QString &buttonLayout)
{
    // Without a colon the whole text counts as the left side. The empty right part then splits
    // into one empty name, which matches no button.
    const qsizetype colon = buttonLayout.indexOf(QLatin1Char(':'));
    const QString leftPart = colon < 0 ? buttonLayout : buttonLayout.left(colon);
    const QString rightPart = colon < 0 ? QString() : buttonLayout.mid(colon + 1);
    // Shared by both calls of read, so a button named on both sides stays where it is read first,
    // on the left: "close:minimize,close" gives close on the left and minimise alone on the right.
    QList<Button> seen;
    const auto read = [&seen](const QString &part) {
        QList<Button> buttons;
        for (const QString &name : part.split(QLatin1Char(','))) {
            const QString trimmed = name.trimmed();
            std::optional<Button> button;
            if (trimmed == QLatin1String("close"))
                button = Button::Close;
            else if (trimmed == QLatin1String("maximize"))
                button = Button::Maximise;
            else if (trimmed == QLatin1String("minimize"))
                button = Button::Minimise;
            if (button && !seen.contains(*button)) {
                seen.append(*button);
                buttons.append(*button);
            }
        }
        return buttons;
    };
    Sides sides;
    sides.left = read(leftPart);
    // The right side is written from left to right; it is kept from the
    // edge inwards.
    const QList<Button> right = read(rightPart);
    // "appmenu:minimize,maximize,close" is kept as close, maximise, minimise, since layout()
    // places the right side starting from the edge.
    sides.right = QList<Button>(right.crbegin(), right.crend());
    return sides;
}

bool isGnome(const QString &currentDesktop)
{
    // Whole entries are compared, so "ubuntu:GNOME" matches, while a longer name that merely
    // contains GNOME does not.
    for (const QString &name : currentDesktop.split(QLatin1Char(':'))) {
        if (name.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<Button> buttonsFor(Qt::WindowFlags flags, bool resizable)
{
    return allowedOf({ Button::Close, Button::Maximise, Button::Minimise }, flags, resizable);
}

Sides buttonsFor(Qt::WindowFlags flags, bool resizable, const Desktop &desktop)
{
    if (!desktop.gnome)
        return { {}, buttonsFor(flags, resizable) };
    return { allowedOf(desktop.gnomeButtons.left, flags, resizable),
        allowedOf(desktop.gnomeButtons.right, flags, resizable) };
}

QFont titleFont(const QFont &applicationFont, const Desktop &desktop)
{
    QFont font = applicationFont;
    font.setBold(true);
    if (desktop.gnome)
        font.setPointSizeF(gnomeTitlePointSize);
    return font;
}

QMargins margins(const QFont &titleFont, bool resizable, const Desktop &desktop)
{
    // The same width serves as the grip for resizing in the decoration's edgesAt().
    const int edge = resizable ? 4 : 1;
    return { edge, titleBarHeight(titleFont, desktop), edge, edge };
}

Layout layout(const QString &title, const QFont &titleFont, QSize contentSize, Qt::WindowFlags flags,
    bool resizable, const Desktop &desktop)
{
    Layout result;
    result.margins = margins(titleFont, resizable, desktop);
    const int width = contentSize.width() + result.margins.left() + result.margins.right();
    const int height = result.margins.top();
    result.titleBar = QRect(0, 0, width, height);

    const Sides sides = buttonsFor(flags, resizable, desktop);
    // Off GNOME the button follows the bar: a height of 26 gives 26 - 8 - 2 = 16. On GNOME it
    // stays 24, and a bar of 37 gives a gap of 6 - 1 = 5.
    const int side = desktop.gnome ? 24 : height - 2 * buttonGap - 2;
    const int gap = desktop.gnome ? (height - side) / 2 - 1 : buttonGap;
    // The first pixel past the next button's place. With a content width of 400, resizable, off
    // GNOME and a bar of 26, it starts at 408 - 4 - 4 = 400: close covers 384 to 399, and the next
    // button ends before 380.
    int right = width - result.margins.right() - gap;
    for (const Button button : sides.right) {
        const QRect place(right - side, (height - side) / 2, side, side);
        result.buttons.append({ button, place });
        right = place.left() - buttonGap;
    }
    int leftEnd = result.margins.left() + gap;
    for (const Button button : sides.left) {
        const QRect place(leftEnd, (height - side) / 2, side, side);
        result.buttons.append({ button, place });
        // QRect::right() is the last pixel inside the rectangle, hence the 1 added.
        leftEnd = place.right() + 1 + buttonGap;
    }
    // The loop leaves a gap after the last button; it is taken back so that only captionPadding
    // parts that button from the caption.
    if (!sides.left.isEmpty())
        leftEnd -= buttonGap;

    // The caption keeps clear of the buttons; it stands in the middle of
    // the bar where it fits there, else as far left as it may.
    const int left = std::max(result.margins.left(), leftEnd) + captionPadding;
    // Zero in a window too narrow for its buttons, never negative.
    const int room = std::max(0, right - captionPadding - left);
    // The program's font may be sized in points or in pixels: the caption
    // goes down in steps of a tenth of the given size, in the same unit.
    QFont font = titleFont;
    // QFont gives a point size of -1 when it was sized in pixels.
    const bool inPixels = font.pointSizeF() <= 0;
    const qreal start = inPixels ? font.pixelSize() : font.pointSizeF();
    const auto resize = [&](qreal size) {
        if (inPixels)
            font.setPixelSize(qRound(size));
        else
            font.setPointSizeF(size);
    };
    // A 10 point font is tried at 10, 9, 8 and 7; at 6 the loop ends before resizing, so the font
    // stays at 7. The 0.01 keeps rounding errors from ruling out the least size itself.
    for (int step = 0; step <= 10; ++step) {
        const qreal size = start * (1.0 - step / 10.0);
        if (size < start * leastCaptionScale - 0.01)
            break;
        resize(size);
        if (QFontMetrics(font).horizontalAdvance(title) <= room)
            break;
    }
    // Measured anew, as the loop may end with a title that is still too wide at the least size.
    const QFontMetrics metrics(font);
    result.captionFont = font;
    result.captionText
        = metrics.horizontalAdvance(title) <= room ? title : metrics.elidedText(title, Qt::ElideRight, room);
    // Bounded by the room, in case even the shortened text is wider.
    const int textWidth = std::min(room, metrics.horizontalAdvance(result.captionText));
    // Centred on the whole bar, not between the buttons. With a width of 408, left at 16 and a
    // room of 316, a text of 100 stands at 54 + 100 = 154; one of 300 would run from 54 to 354,
    // past 332, and so moves to 16.
    int x = (width - textWidth) / 2;
    if (x < left || x + textWidth > left + room)
        x = left;
    // As high as the bar, so that paint() can centre the text vertically in it.
    result.caption = QRect(x, 0, textWidth, height);
    return result;
}

} // namespace decorationlayout
