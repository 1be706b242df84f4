// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/wholetext.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace wholetext {

namespace {

QString name(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QString rect(const QRect &r)
{
    return QStringLiteral("%1×%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A label's lines, each as wide as its advance and as high as its ink (a
// font's ascent and descent leave room for accents a line may not have;
// the fixed 13 px rows of the windows are laid out for the ink).
void checkLabel(const QLabel *label, QStringList &faults)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect inside = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect block = metrics.boundingRect(inside, flags, label->text());
    const QStringList lines = label->text().split(u'\n');
    if (label->wordWrap() && block.height() > lines.size() * metrics.lineSpacing()) {
        faults << QStringLiteral("%1's text «%2» wraps to more lines than it has")
                      .arg(name(label), label->text());
        return;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int advance = metrics.horizontalAdvance(lines[i]);
        const QRect ink = metrics.tightBoundingRect(lines[i]);
        const int baseline = block.top() + int(i) * metrics.lineSpacing() + metrics.ascent();
        if (advance > inside.width() || baseline + ink.top() < inside.top()
            || baseline + ink.bottom() > inside.bottom())
            faults << QStringLiteral("%1's line «%2» is %3 px wide and inked from %4 to %5 px, "
                                     "the label shows %6")
                          .arg(name(label), lines[i])
                          .arg(advance)
                          .arg(baseline + ink.top())
                          .arg(baseline + ink.bottom())
                          .arg(rect(inside));
    }
}

void check(const QWidget *parent, QStringList &faults)
{
    QList<const QWidget *> shown;
    for (const QObject *object : parent->children()) {
        if (object->isWidgetType() && static_cast<const QWidget *>(object)->isVisible())
            shown << static_cast<const QWidget *>(object);
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QWidget *child = shown[i];
        if (!parent->rect().contains(child->geometry()))
            faults << QStringLiteral("%1 (%2) reaches out of %3 (%4)")
                          .arg(name(child), rect(child->geometry()), name(parent), rect(parent->rect()));
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            // A frame drawn around other controls (a bevel) lies under them
            // by design; only controls side by side must not meet.
            const bool around = shown[j]->geometry().contains(child->geometry())
                || child->geometry().contains(shown[j]->geometry());
            if (!around && child->geometry().intersects(shown[j]->geometry()))
                faults << QStringLiteral("%1 (%2) overlaps %3 (%4)")
                              .arg(name(child), rect(child->geometry()), name(shown[j]),
                                  rect(shown[j]->geometry()));
        }
        if (const auto *label = qobject_cast<const QLabel *>(child); label && !label->text().isEmpty())
            checkLabel(label, faults);
        check(child, faults);
    }
}

} // namespace

QString problems(const QWidget *window)
{
    QStringList faults;
    check(window, faults);
    return faults.join(u'\n');
}

} // namespace wholetext
