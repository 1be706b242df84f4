#pragma once

#include "platform/modalform.h"
#include "ui_aboutbox.h"

class TAboutBox : public ModalForm, public Ui::TAboutBox {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
};

extern TAboutBox *AboutBox;
