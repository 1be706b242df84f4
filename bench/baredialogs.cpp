// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "baredialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bare {

namespace {

QFrame *bevel(QWidget *parent, const QRect &geometry)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(geometry);
    return frame;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

QPushButton *button(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    return b;
}

} // namespace

QuestionDialog::QuestionDialog(const QString &caption, const QString &question, const QStringList &answers)
{
    setWindowTitle(caption);
    setFixedSize(424, 384);
    yes = button(this, QStringLiteral("Да"), { 359, 16, 58, 25 });
    yes->setDefault(true);
    no = button(this, QStringLiteral("Нет"), { 359, 48, 58, 25 });
    bevel(this, { 8, 8, 345, 369 });
    label(this, question, { 24, 16, 321, 26 });
    for (int k = 0; k < int(boxes.size()); ++k) {
        boxes[k] = new QCheckBox(answers.value(k), this);
        boxes[k]->setGeometry(16, 56 + 24 * k, 329, 17);
        if (k >= 4 && answers.value(k).isEmpty())
            boxes[k]->hide();
    }
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

NameDialog::NameDialog()
{
    setWindowTitle(QStringLiteral("Введите имя"));
    setFixedSize(313, 136);
    yes = button(this, QStringLiteral("Да"), { 79, 100, 75, 25 });
    yes->setDefault(true);
    QPushButton *no = button(this, QStringLiteral("Нет"), { 159, 100, 75, 25 });
    bevel(this, { 8, 8, 297, 81 });
    label(this, QStringLiteral("Введите свое имя"), { 24, 24, 120, 13 });
    edit = new QLineEdit(this);
    edit->setGeometry(24, 48, 273, 21);
    edit->setMaxLength(59);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

ResultsDialog::ResultsDialog()
{
    setWindowTitle(QStringLiteral("Результаты"));
    setFixedSize(313, 224);
    ok = button(this, QStringLiteral("OK"), { 119, 188, 75, 25 });
    ok->setDefault(true);
    bevel(this, { 8, 8, 297, 169 });
    const QString lines[] = {
        QStringLiteral("Поздравляем! Вы успешно добрались до конца."),
        QStringLiteral("А теперь подведем итоги:"),
        QStringLiteral("Чем больше баллов набрано в той или иной графе,"),
        QStringLiteral("тем больше вероятность того, что Вы принадлежите"),
        QStringLiteral("именно к данному эльфийскому народу."),
    };
    for (int i = 0; i < 5; ++i)
        label(this, lines[i], { 16, 16 + 16 * i, 281, 13 });
    const QString names[] = { QStringLiteral("Ваниар:"), QStringLiteral("Нолдор:"), QStringLiteral("Тэлери:"),
        QStringLiteral("Синдар:"), QStringLiteral("Нандор:"), QStringLiteral("Авари:"),
        QStringLiteral("Эллери Ахэ:") };
    for (int p = 0; p < 7; ++p) {
        const int column = p < 4 ? 0 : 1;
        const int row = p < 4 ? p : p - 4;
        label(this, names[p], { 16 + 120 * column, 104 + 16 * row, 46 + 16 * column, 13 });
        values[p] = label(this, QString(), { 64 + 136 * column, 104 + 16 * row, 64, 13 });
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace bare
