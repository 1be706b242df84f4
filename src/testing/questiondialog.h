#pragma once

#include "platform/modalform.h"
#include "ui_questiondialog.h"

class TOKBottomDlg : public ModalForm, public Ui::TOKBottomDlg {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget *parent = nullptr);
};

extern TOKBottomDlg *OKBottomDlg;
