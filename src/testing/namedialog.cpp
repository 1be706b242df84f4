#include "testing/namedialog.h"

TInsertNameDlg *InsertNameDlg = nullptr;

TInsertNameDlg::TInsertNameDlg(QWidget *parent)
    : ModalForm(parent)
{
    setupUi(this);
    bindButtons();
}
