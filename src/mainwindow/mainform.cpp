// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/mainform.h"

#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "log/testlog.h"
#include "platform/application.h"
#include "platform/look.h"
#include "platform/menubarstyle.h"

#include <QLayout>
#include <QPixmap>

TMainForm *MainForm = nullptr;

static_assert(sizeof(bool) == 1, "Chosen holds one byte per answer");

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    // Set before the window description makes the controls: every one of
    // them then inherits all of it, whatever font a platform theme gives
    // its class.
    setFont(look::programFont());
    setupUi(this);
    setMenuBar(MainMenu1);
    showKeyboardPlace(MainMenu1);
    setCentralWidget(Panel1);
    // The client area is fixed; the window is just as large as it and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showSharpTitle();

    connect(N1, &QAction::triggered, this, guarded([this] { N1Click(N1); }));
    connect(N2, &QAction::triggered, this, guarded([this] { N2Click(N2); }));
    connect(N4, &QAction::triggered, this, guarded([this] { N4Click(N4); }));
    connect(N5, &QAction::triggered, this, guarded([this] { N5Click(N5); }));
    connect(N6, &QAction::triggered, this, guarded([this] { N6Click(N6); }));
}

TMainForm::~TMainForm() = default;

void TMainForm::showSharpTitle()
{
    // On a screen scaled by 2 (or by more than 1 at all) the picture drawn
    // at twice the size takes the same logical 391 × 342, instead of the
    // small one blown up and blurred.
    if (devicePixelRatioF() <= 1.0)
        return;
    QPixmap sharp(QStringLiteral(":/title@2x.png"));
    if (sharp.isNull())
        return;
    sharp.setDevicePixelRatio(2.0);
    Image1->setPixmap(sharp);
}

void TMainForm::N1Click(QObject *)
{
    Application::terminate();
}

void TMainForm::N4Click(QObject *)
{
    AboutBox1->showModal();
}

void TMainForm::N5Click(QObject *)
{
    AboutBox2->showModal();
}

void TMainForm::N6Click(QObject *)
{
    AboutBox->showModal();
}

void createLongLivedWindows(Application &app)
{
    app.createForm(MainForm);
    app.createForm(AboutBox1);
    app.createForm(AboutBox);
    app.createForm(AboutBox2);
}

void TMainForm::ClearAnswers()
{
    for (bool &flag : Chosen)
        flag = false;
    ChosenCount = 0;
}
