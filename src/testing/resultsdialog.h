// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TOKBottomDlg1: the seven totals at the end of a run, in two columns.
// The driver fills the value labels VaniarLab … ElleriLab. "OK", Enter and
// the close button all close it; Escape does nothing.

#include "platform/modalform.h"
#include "ui_resultsdialog.h"

class TOKBottomDlg1 : public ModalForm, public Ui::TOKBottomDlg1 {
    Q_OBJECT
public:
    explicit TOKBottomDlg1(QWidget *owner = nullptr);
};

extern TOKBottomDlg1 *OKBottomDlg1;
