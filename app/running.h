// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sign that Кварелин is running, which the Windows installer and
// uninstaller look for (packaging/windows/kvarelin.nsi) before they replace
// or remove the program's file: a named mutex in the user's session, held
// until the process ends. Elsewhere there is nothing to mark.
void markRunning();

// The arguments open a window rather than answer on the terminal. The
// console companion kvarelin.com (Windows only, app/console_win.cpp), when
// it started the program, stops waiting, and its command prompt comes back
// as for any windowed program. Elsewhere there is nobody to tell.
void windowOpens();
