#pragma once

#include "platform/modalform.h"
#include "ui_namedialog.h"

class TInsertNameDlg : public ModalForm, public Ui::TInsertNameDlg {
    Q_OBJECT
public:
    explicit TInsertNameDlg(QWidget *parent = nullptr);
};

extern TInsertNameDlg *InsertNameDlg;
