// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TOKBottomDlg: one showing of one question. Built from a copy of the
// question record; "Да" reports the ticked answers into MainForm's Chosen
// and ChosenCount, "Нет" unticks everything and reports a count of 0. The
// dialog does not check the maximum: the driver does, after it has closed.

#include "platform/modalform.h"
#include "testing/testdata.h"
#include "ui_questiondialog.h"

#include <array>

class QCheckBox;

class TOKBottomDlg : public ModalForm, public Ui::TOKBottomDlg {
    Q_OBJECT
public:
    TOKBottomDlg(QWidget *owner, TQuestion question);

    void OKBtnClick(QObject *Sender);
    void CancelBtnClick(QObject *Sender);

    // The answer box of letter k (0 is A, 12 is M).
    QCheckBox *choiceBox(int k) const { return m_boxes[k]; }

private:
    std::array<QCheckBox *, MaxAnswers> m_boxes;
};

extern TOKBottomDlg *OKBottomDlg;

// The maximum as a screen reader should say it: "можно выбрать не больше
// трех ответов" for 3, where "(max:3)" would be read out in English.
QString maximumInWords(int n);

// What the question dialog tells a screen reader about its answers:
// "10 ответов, можно выбрать не больше трех".
QString answersAndMaximum(int answers, int maximum);

// Makes `dialog` ignore the rest of a double click that began before it was
// shown: a mouse press arriving within the platform's double-click interval
// of the showing is dropped (with its release) when the press before it came
// within that interval too, or when a button was already down at the
// showing. So the second click on "Да" never answers the next question.
// Keys are not affected. The question and name dialogs use it.
void guardAgainstDoubleClick(QWidget *dialog);
