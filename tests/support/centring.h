// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The check that a window stands in the middle of its screen, frame included.

#include <QPoint>
#include <QRect>
#include <QString>

// Empty when the centre of `frame` lies within a pixel of `centre` (the
// middle of the screen's available area); else the two centres, for the
// failure message.
QString offCentre(const QRect &frame, const QPoint &centre);
