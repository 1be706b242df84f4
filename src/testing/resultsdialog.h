#pragma once

#include "platform/modalform.h"
#include "ui_resultsdialog.h"

class TOKBottomDlg1 : public ModalForm, public Ui::TOKBottomDlg1 {
    Q_OBJECT
public:
    explicit TOKBottomDlg1(QWidget *parent = nullptr);
};

extern TOKBottomDlg1 *OKBottomDlg1;
