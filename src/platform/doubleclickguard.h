// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Makes `dialog` ignore the rest of a double click that began before it was
// shown: a mouse press arriving within the platform's double-click interval
// of the showing is dropped (with its release) when the press before it came
// within that interval too, or when a button was already down at the
// showing. So the second click on "Да" never answers the next question.
// Keys are not affected. The question and name dialogs use it.
void guardAgainstDoubleClick(QWidget *dialog);
