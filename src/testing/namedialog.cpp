// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/namedialog.h"

#include "mainwindow/mainform.h"
#include "platform/cp1251.h"
#include "testing/testlog.h"

#include <QValidator>

TInsertNameDlg *InsertNameDlg = nullptr;

namespace {

// Drops what a name may not hold and keeps the cursor where the tester
// left it.
class NameFilter : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const QString kept = testlog::filterName(input);
        if (kept.size() != input.size()) {
            pos -= int(input.left(pos).size() - testlog::filterName(input.left(pos)).size());
            input = kept;
        }
        return Acceptable;
    }
};

} // namespace

TInsertNameDlg::TInsertNameDlg(QWidget *owner)
    : ModalForm(owner)
{
    setupUi(this);
    bindButtons({ { OKBtn, [this] { OKBtnClick(OKBtn); } } });
    Label1->adjustSize();
    Edit1->setValidator(new NameFilter(Edit1));
}

void TInsertNameDlg::OKBtnClick(QObject *)
{
    // The edit box already holds at most 59 characters the code page can
    // write; setText() would cut anything longer rather than overflow.
    cp1251::setText(MainForm->TesterName, Edit1->text());
}
