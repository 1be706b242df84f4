// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/resultsdialog.h"

TOKBottomDlg1 *OKBottomDlg1 = nullptr;

TOKBottomDlg1::TOKBottomDlg1(QWidget *owner)
    : ModalForm(owner)
{
    setupUi(this);
    bindButtons();
}
