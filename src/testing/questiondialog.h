// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TOKBottomDlg: one showing of one question. Built from a copy of the
// question record; "Да" reports the ticked answers into MainForm's Chosen
// and ChosenCount, "Нет" unticks everything and reports a count of 0. The
// dialog does not check the maximum: the driver does, after it has closed.

#include "platform/modalform.h"
#include "testing/testdata.h"
#include "ui_questiondialog.h"

#include <array>

class QCheckBox;

class TOKBottomDlg : public ModalForm, public Ui::TOKBottomDlg {
    Q_OBJECT
public:
    TOKBottomDlg(QWidget *owner, TQuestion question);

    void OKBtnClick(QObject *Sender);
    void CancelBtnClick(QObject *Sender);

    // The answer box of letter k (0 is A, 12 is M).
    QCheckBox *choiceBox(int k) const { return m_boxes[k]; }

private:
    std::array<QCheckBox *, MaxAnswers> m_boxes;
};

extern TOKBottomDlg *OKBottomDlg;
