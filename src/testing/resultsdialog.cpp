// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testing/resultsdialog.h"

#include "testing/wording.h"

#include <utility>

TOKBottomDlg1 *OKBottomDlg1 = nullptr;

TOKBottomDlg1::TOKBottomDlg1(QWidget *owner)
    : ModalForm(owner)
{
    setupUi(this);
    bindButtons();
}

void TOKBottomDlg1::showEvent(QShowEvent *event)
{
    describeTotals();
    ModalForm::showEvent(event);
}

void TOKBottomDlg1::describeTotals()
{
    // The people's names as the name labels show them, without the colon.
    const std::pair<const QLabel *, QLabel *> rows[]
        = { { Label6, VaniarLab }, { Label7, NoldorLab }, { Label8, TeleriLab }, { Label9, SindarLab },
              { Label10, NandorLab }, { Label11, AvariLab }, { Label12, ElleriLab } };
    QStringList totals;
    for (const auto &[nameLabel, valueLabel] : rows) {
        QString people = nameLabel->text();
        if (people.endsWith(u':'))
            people.chop(1);
        // Three words or more: Orca reads such a label when the dialog opens.
        const QString spoken = QStringLiteral("%1: %2").arg(people, pointsInWords(valueLabel->text()));
        valueLabel->setAccessibleName(spoken);
        totals << spoken;
    }
    setAccessibleDescription(totals.join(QStringLiteral(", ")) + u'.');
}
