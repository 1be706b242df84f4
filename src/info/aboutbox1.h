#pragma once

#include "platform/modalform.h"
#include "ui_aboutbox1.h"

class TAboutBox1 : public ModalForm, public Ui::TAboutBox1 {
    Q_OBJECT
public:
    explicit TAboutBox1(QWidget *parent = nullptr);
};

extern TAboutBox1 *AboutBox1;
