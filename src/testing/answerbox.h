// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An answer box of the question dialog: a check box that a click anywhere
// on its whole place (329 × 17, as the window describes it) ticks or
// unticks, not only a click on its tick mark or its text.

#include <QCheckBox>

class AnswerBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};
