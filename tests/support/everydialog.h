// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every modal window of the program by a number, for the tests that look
// at each of them in turn on a real desktop: 0 the name dialog, 1 to 50
// that question's dialog, 100 the results, 101 «О тесте», 102
// «О программе», 103 «Об авторах».

#include <memory>

class ModalForm;

// The window numbered `which`: a dialog made for the test is kept in
// `made` (the test's to drop), an information window is the program's own
// (made on its first use). Null for any other number.
ModalForm *dialogNumbered(int which, std::unique_ptr<ModalForm> &made);
