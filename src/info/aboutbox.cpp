#include "info/aboutbox.h"

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent)
    : ModalForm(parent)
{
    setupUi(this);
    bindButtons();
    // The labels fit their text in whatever font stands in for the
    // window's, so no credit is cut short.
    for (QLabel *label : { Label1, Version, Copyright, Label2, Label3 })
        label->adjustSize();
}
