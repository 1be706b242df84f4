#pragma once

#include "platform/modalform.h"
#include "ui_aboutbox2.h"

class TAboutBox2 : public ModalForm, public Ui::TAboutBox2 {
    Q_OBJECT
public:
    explicit TAboutBox2(QWidget *parent = nullptr);
};

extern TAboutBox2 *AboutBox2;
