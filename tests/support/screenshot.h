// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The screen of tests/scripts/on_desktop.sh as a person sees it: the whole
// Xvfb screen read with ImageMagick's import, and a window's own picture
// found on it. The tests that judge what the compositor did (where it put a
// window, whether it passed a click on) look there, not at Qt's idea of it.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

namespace screenshot {

// The Xvfb display of on_desktop.sh; empty when the test runs elsewhere.
QString display();

// The whole screen, or a null image when import failed.
QImage screen();

// Two colours alike but for the rounding of a compositor that draws in
// another pixel format (weston's and mutter's on an X11 window).
bool alike(QRgb a, QRgb b);

// Every place where `patch` stands on `shot`, at most `most`, row by row.
QList<QPoint> find(const QImage &shot, const QImage &patch, int most);

} // namespace screenshot
