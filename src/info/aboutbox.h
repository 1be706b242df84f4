// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TAboutBox, "Об авторах": the picture, the product name, the version and
// the credits. Made when first opened and shown again on every later opening. On a
// scaled screen the picture is the one drawn at twice the size.

#include "platform/modalform.h"
#include "ui_aboutbox.h"

class TAboutBox : public ModalForm, public Ui::TAboutBox {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_sized = false;
};

extern TAboutBox *AboutBox;
