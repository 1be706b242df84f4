// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/namedialog.h"

#include "log/logname.h"
#include "mainwindow/mainform.h"
#include "platform/cp1251.h"
#include "platform/doubleclickguard.h"

#include <QValidator>

#include <algorithm>
#include <limits>

TInsertNameDlg *InsertNameDlg = nullptr;

namespace {

// Makes whatever reaches the box a name (logname::cleanName) and keeps the
// cursor where the tester left it. The edit box runs it for typing, pasting,
// setText() and a screen reader's changes alike.
class NameFilter : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const QString kept = logname::cleanName(input);
        if (kept != input) {
            pos = int(std::min(logname::cleanName(QStringView(input).left(pos)).size(), kept.size()));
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
    // As in the question dialogs, the rest of a double click does not press "Да".
    guardAgainstDoubleClick(this);
    // The box itself takes any length: its own limit would cut a paste
    // before the filter sees it (100 emoji and a name would leave nothing).
    // The filter then keeps at most 59 characters.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    Edit1->setValidator(new NameFilter(Edit1));
}

void TInsertNameDlg::OKBtnClick(QObject *)
{
    // The edit box already holds at most 59 characters the code page can
    // write; setText() would cut anything longer rather than overflow.
    cp1251::setText(MainForm->TesterName, Edit1->text());
}
