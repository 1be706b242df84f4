// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TAboutBox2, "О программе": where the test comes from, what the program
// changed in it and where to write, in a read-only memo. Made when
// first opened and shown again on every later opening.

#include "platform/modalform.h"
#include "ui_aboutbox2.h"

class TAboutBox2 : public ModalForm, public Ui::TAboutBox2 {
    Q_OBJECT
public:
    explicit TAboutBox2(QWidget *parent = nullptr);
};

extern TAboutBox2 *AboutBox2;
