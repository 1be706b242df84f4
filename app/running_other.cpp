// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "running.h"

// Only the Windows installer asks whether the program is running.
void markRunning() { }

void windowOpens() { }
