#include "info/aboutbox.h"

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent)
    : ModalForm(parent)
{
    setupUi(this);
    bindButtons();
}
