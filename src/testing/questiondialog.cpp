#include "testing/questiondialog.h"

TOKBottomDlg *OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg(QWidget *parent)
    : ModalForm(parent)
{
    setupUi(this);
    bindButtons();
}
