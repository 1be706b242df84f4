// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/everydialog.h"

#include "info/aboutbox.h"
#include "info/aboutbox1.h"
#include "info/aboutbox2.h"
#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "testing/namedialog.h"
#include "testing/questiondialog.h"
#include "testing/resultsdialog.h"

ModalForm *dialogNumbered(int which, std::unique_ptr<ModalForm> &made)
{
    if (which == 0) {
        made = std::make_unique<TInsertNameDlg>();
    } else if (which >= 1 && which <= 50) {
        TQuestion question;
        fillQuestion(question, which);
        made = std::make_unique<TOKBottomDlg>(MainForm, question);
    } else if (which == 100) {
        made = std::make_unique<TOKBottomDlg1>();
    } else if (which == 101) {
        return &Application::formOnce(AboutBox1);
    } else if (which == 102) {
        return &Application::formOnce(AboutBox2);
    } else if (which == 103) {
        return &Application::formOnce(AboutBox);
    } else {
        return nullptr;
    }
    return made.get();
}
