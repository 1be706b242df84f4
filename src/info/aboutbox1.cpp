// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/aboutbox1.h"

#include "info/memomargin.h"

TAboutBox1 *AboutBox1 = nullptr;

TAboutBox1::TAboutBox1(QWidget *parent)
    : ModalForm(parent)
{
    setupUi(this);
    bindButtons();
    // Enter in the memo is not a request to close: only the focused OK
    // button closes the window by Enter.
    setEnterNeedsFocusedButton(true);
    keepMemoLineWidth(Memo1);
}
