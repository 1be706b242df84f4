// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/aboutbox2.h"

#include "info/memomargin.h"

TAboutBox2 *AboutBox2 = nullptr;

TAboutBox2::TAboutBox2(QWidget *parent)
    : ModalForm(parent)
{
    setupUi(this);
    bindButtons();
    // Enter in the memo is not a request to close: only the focused OK
    // button closes the window by Enter.
    setEnterNeedsFocusedButton(true);
    keepMemoLineWidth(Memo1);
}
