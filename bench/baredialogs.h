// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Plain QDialogs with the same widgets, sizes and texts as the program's
// three dialogs of a test run, built in code with nothing of the program:
// no window description, no modal-result wiring, no code-page fields. They
// are the floor the program's dialogs are measured against.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bare {

// Frame, question label, 13 answer boxes (unused ones from E on hidden, as
// the program does), "Да" and "Нет".
class QuestionDialog : public QDialog {
public:
    QuestionDialog(const QString &caption, const QString &question, const QStringList &answers);

    std::array<QCheckBox *, 13> boxes {};
    QPushButton *yes = nullptr;
    QPushButton *no = nullptr;
};

// Frame, label, edit box, "Да" and "Нет".
class NameDialog : public QDialog {
public:
    NameDialog();

    QLineEdit *edit = nullptr;
    QPushButton *yes = nullptr;
};

// Frame, five lines of text, seven names with their totals, "OK".
class ResultsDialog : public QDialog {
public:
    ResultsDialog();

    std::array<QLabel *, 7> values {};
    QPushButton *ok = nullptr;
};

} // namespace bare
