// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TAboutBox1, "О тесте": what the test is for and how to answer it, in a
// read-only memo. Made when first opened and
// shown again on every later opening.

#include "platform/modalform.h"
#include "ui_aboutbox1.h"

class TAboutBox1 : public ModalForm, public Ui::TAboutBox1 {
    Q_OBJECT
public:
    explicit TAboutBox1(QWidget *parent = nullptr);
};

extern TAboutBox1 *AboutBox1;
