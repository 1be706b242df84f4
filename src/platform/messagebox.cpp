// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/messagebox.h"

#include "platform/windowplacement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace msgbox {

namespace {

QMessageBox::Icon iconOf(unsigned style)
{
    switch (style & 0xF0) {
    case IconError:
        return QMessageBox::Critical;
    case IconQuestion:
        return QMessageBox::Question;
    case IconWarning:
        return QMessageBox::Warning;
    case IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A box is sized for its text only when it is shown, just before its window
// is mapped: it is centred then, by its whole frame like every dialog, and
// again once a window manager has framed it.
class CentredBox : public QMessageBox {
protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        centreWindowOnScreen(this);
        centreWindowWhenFramed(this);
    }
};

// What a screen reader is to say of the box: its text, then the detail.
// It reads an alert's text from its label: the label's accessible name
// carries the detail too, the label shows the text.
QString speakDetail(QMessageBox &box, const QString &text, const QString &spokenDetail)
{
    QString said = text;
    if (spokenDetail.isEmpty())
        return said;
    if (!said.isEmpty() && said.back().isLetterOrNumber())
        said += u'.';
    said += u' ' + spokenDetail;
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(said);
    return said;
}

} // namespace

int show(const QString &text, const QString &caption, unsigned style, const QString &spokenDetail)
{
    CentredBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    box.setWindowModality(Qt::ApplicationModal);
    const QString said = speakDetail(box, text, spokenDetail);

    box.setIcon(iconOf(style));

    struct Choice {
        QPushButton *button;
        int id;
    };
    Choice choices[2] = {};
    int count = 0;
    auto add = [&](const QString &label, QMessageBox::ButtonRole role, int id) {
        choices[count++] = { box.addButton(label, role), id };
    };
    switch (style & 0x0F) {
    case YesNo:
        add(QStringLiteral("Да"), QMessageBox::YesRole, IdYes);
        add(QStringLiteral("Нет"), QMessageBox::NoRole, IdNo);
        break;
    case OkCancel:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, IdOk);
        add(QStringLiteral("Отмена"), QMessageBox::RejectRole, IdCancel);
        break;
    default:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, IdOk);
        break;
    }
    box.setDefaultButton(choices[0].button);
    // Orca reads an alert's title and text when the window is activated, but
    // skips that when it has already taken the box for the active window on
    // the release of the key that opened it (the Enter that confirmed a
    // question is still down when the box comes up). What it always reads is
    // the focused button, with its description: that carries them too.
    QString heading = caption;
    if (!heading.isEmpty() && heading.back().isLetterOrNumber())
        heading += u'.';
    choices[0].button->setAccessibleDescription(heading + u' ' + said);

    setOwnerWindow(&box);
    box.exec();
    for (int i = 0; i < count; ++i) {
        if (box.clickedButton() == choices[i].button)
            return choices[i].id;
    }
    // Escape or the close button with no button picked: the last one, the
    // "no" of the box.
    return choices[count - 1].id;
}

void showError(const std::exception &error)
{
    // No title is ever set, so this is the default one: the executable's name.
    show(QString::fromUtf8(error.what()), QCoreApplication::applicationName(), IconError | Ok);
}

} // namespace msgbox
