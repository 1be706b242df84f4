// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/aboutbox.h"

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent)
    : ModalForm(parent)
{
    setupUi(this);
    bindButtons();
    setEnterNeedsFocusedButton(true);
    // On a scaled screen the emblem drawn at twice the size takes the same
    // logical 80 × 78, instead of the small one blown up and blurred.
    if (devicePixelRatioF() > 1.0) {
        QPixmap sharp(QStringLiteral(":/authors@2x.png"));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            kvarelin->setPixmap(sharp);
        }
    }
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // The labels fit their text in whatever font stands in for the
    // window's, so no credit is cut short, measured once, on first showing.
    if (!m_sized) {
        m_sized = true;
        for (QLabel *label : { Label1, Version, Copyright, Label2, Label3 })
            label->adjustSize();
    }
    ModalForm::showEvent(event);
}
