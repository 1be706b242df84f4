// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// UTF-8 and the UTF-16 of the Windows calls, one into the other, for the
// layers that speak to the system without Qt (the log's file, the folder
// of logs). Windows only.

#include <string>
#include <string_view>

namespace widetext {

// LENGTH units of TEXT as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string fromWide(const wchar_t *text, int length);
std::wstring toWide(std::string_view text);

} // namespace widetext
