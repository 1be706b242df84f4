// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/menubarstyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

class KeyboardPlaceStyle : public QProxyStyle {
public:
    // On top of the application's style as it is now; the program does not
    // change its style while it runs.
    KeyboardPlaceStyle()
        : QProxyStyle(QApplication::style()->name())
    {
        // Lives as long as the application, after every window that uses it.
        setParent(qApp);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        // The bar has the focus only while the keyboard is in it (after Alt,
        // or with a menu opened from the keyboard); the item it is on is then
        // drawn as an item whose menu is open.
        if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)
            && !(option->state & State_Sunken)) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                QStyleOptionMenuItem marked = *item;
                marked.state |= State_Sunken;
                QProxyStyle::drawControl(element, &marked, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

void showKeyboardPlace(QMenuBar *bar)
{
    static KeyboardPlaceStyle *style = nullptr;
    if (!style)
        style = new KeyboardPlaceStyle;
    bar->setStyle(style);
}
