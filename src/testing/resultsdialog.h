// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TOKBottomDlg1: the seven totals at the end of a run, in two columns.
// The driver fills the value labels VaniarLab … ElleriLab. "OK", Enter and
// the close button all close it; Escape does nothing.
//
// A screen reader gets each total with its people's name ("Ваниар: 12
// баллов") from the value label itself, and all seven in the dialog's
// description, made when the dialog shows: what the driver filled in is
// what is spoken.

#include "platform/modalform.h"
#include "ui_resultsdialog.h"

class TOKBottomDlg1 : public ModalForm, public Ui::TOKBottomDlg1 {
    Q_OBJECT
public:
    explicit TOKBottomDlg1(QWidget *owner = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void describeTotals();
};

extern TOKBottomDlg1 *OKBottomDlg1;
