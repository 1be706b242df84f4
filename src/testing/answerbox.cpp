// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/answerbox.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Relative luminance and contrast ratio as WCAG defines them.
double luminance(const QColor &colour)
{
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How well the box the style draws stands out from the window: the better
// of its two outer rings, each judged by the pixels that nine in ten of
// its pixels reach (rounded corners blend into the window).
double edgeContrast(const QImage &image, const QRect &box, const QColor &window)
{
    double best = 0;
    for (int ring = 0; ring < 2; ++ring) {
        const QRect r = box.adjusted(ring, ring, -ring, -ring);
        std::vector<double> ratios;
        for (int x = r.left(); x <= r.right(); ++x) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                if (x == r.left() || x == r.right() || y == r.top() || y == r.bottom())
                    ratios.push_back(contrast(image.pixelColor(x, y), window));
            }
        }
        if (ratios.empty())
            continue;
        std::sort(ratios.begin(), ratios.end());
        best = std::max(best, ratios[ratios.size() / 10]);
    }
    return best;
}

} // namespace

double AnswerBox::contrast(const QColor &a, const QColor &b)
{
    return ::contrast(a, b);
}

double AnswerBox::edgeContrast(const QImage &image, const QRect &box, const QColor &window)
{
    return ::edgeContrast(image, box, window);
}

bool AnswerBox::styleEdgeStandsOut() const
{
    // The unticked box as the style draws it on the window's colour,
    // measured once per style and palette.
    const QColor window = palette().color(QPalette::Window);
    const QString key = style()->name() + u' ' + QString::number(palette().cacheKey());
    static QHash<QString, bool> known;
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_On | QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= QStyle::State_Off;
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    QImage image(rect().size(), QImage::Format_ARGB32);
    image.fill(window);
    {
        QPainter painter(&image);
        option.rect = box;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    }
    const bool standsOut = ::edgeContrast(image, box, window) >= 3.0;
    known.insert(key, standsOut);
    return standsOut;
}

QColor AnswerBox::edgeColour(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    if (window.lightnessF() >= 0.5)
        return {};
    // From the window's colour towards its text's, the first step that
    // stands out 3:1 (with a little to spare): an edge, not a second text.
    const QColor text = palette.color(QPalette::WindowText);
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor edge = QColor::fromRgbF(float(window.redF() + (text.redF() - window.redF()) * t),
            float(window.greenF() + (text.greenF() - window.greenF()) * t),
            float(window.blueF() + (text.blueF() - window.blueF()) * t));
        if (contrast(edge, window) >= 3.2)
            return edge;
    }
    return text;
}

void AnswerBox::paintEvent(QPaintEvent *event)
{
    QCheckBox::paintEvent(event);
    const QColor edge = edgeColour(palette());
    if (!edge.isValid())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    if (!styleEdgeStandsOut())
        painter.drawRect(
            style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).adjusted(0, 0, -1, -1));
    // The styles mark the focused answer with the highlight colour, which
    // a dark palette all but hides (1.1:1 to 1.2:1 from the window under
    // GNOME's dark theme and qt6ct's dark schemes): the keyboard's place
    // gets a frame of the edge's colour around the text as well.
    if (option.state & QStyle::State_HasFocus) {
        const QRect focus = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this) & rect();
        painter.drawRect(focus.adjusted(0, 0, -1, -1));
    }
}
