// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TInsertNameDlg: asks for the tester's name at the start of a run. "Да"
// copies the name into MainForm's TesterName; "Нет", Escape and the close
// button leave it untouched. The edit box keeps at most 59 characters, and
// only characters the log can hold, whether typed, pasted or set by a
// program or a screen reader (see logname::cleanName), so the name always
// fits TesterName and the log's first line.

#include "platform/modalform.h"
#include "ui_namedialog.h"

class TInsertNameDlg : public ModalForm, public Ui::TInsertNameDlg {
    Q_OBJECT
public:
    explicit TInsertNameDlg(QWidget *owner = nullptr);

    void OKBtnClick(QObject *Sender);
};

extern TInsertNameDlg *InsertNameDlg;
