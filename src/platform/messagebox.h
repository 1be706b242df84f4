// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Modal message boxes in the terms the program's dialogs were designed with:
// a style made of button and icon flags, and the id of the button pressed.
// The boxes are owned by the application (no parent window), so every other
// window is disabled while one is shown, and their buttons always read
// "Да", "Нет" and "OK", whatever the system's language.

#include <QString>

#include <exception>

namespace msgbox {

// Buttons (the low four bits of a style).
inline constexpr unsigned Ok = 0x00;
inline constexpr unsigned OkCancel = 0x01;
inline constexpr unsigned YesNo = 0x04;
// Icons.
inline constexpr unsigned IconError = 0x10;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconWarning = 0x30;
inline constexpr unsigned IconInformation = 0x40;

// Button ids a box returns.
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdYes = 6;
inline constexpr int IdNo = 7;

// Shows a modal box and returns the id of the button pressed. Escape and the
// close button answer with the box's "Нет" or "Отмена" button, or with "OK"
// when that is the only one. `spokenDetail`, when given, is a sentence that
// assistive technology reads after the text; what the box shows stays `text`.
int show(const QString &text, const QString &caption, unsigned style, const QString &spokenDetail = {});

// The standard error box for an error that escaped a command: the error's
// message, the application's title as caption, an error icon and one OK button.
void showError(const std::exception &error);

} // namespace msgbox
