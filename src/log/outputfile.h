// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A file the program writes on the user's word (the summary's CSV), made so
// that no file is ever destroyed by it: the bytes go into a new file created
// exclusively in the target's folder, which is then renamed into place. The
// target must be absent or, when replacing is allowed, a plain file; a link
// (even one to nowhere), a folder, a named pipe, a device and a log's name
// ("….log" in any case, the name a link leads to included) are refused, and
// nothing under the name is ever opened for writing. A rename replaces the
// entry itself, never what a link there leads to, so even a link put in
// place between the look and the rename is only replaced, not written
// through. A failure leaves the target as it was and removes the new file.
//
// No Qt here, like the log's own file layer; outputfile_posix.cpp and
// outputfile_win.cpp hold each system's calls, the reasons are logfile's.

#include "log/logfile.h"

#include <string>
#include <string_view>

namespace outputfile {

// Whether the file may stand in place of a plain file already there.
enum class Existing { Refuse, Replace };

// Looks at `path` (on POSIX its bytes as given, on Windows UTF-8) as write()
// will, without writing anything: false, with `error` telling why, when
// write() would refuse it. Lets a caller refuse before it does its work.
bool check(const std::string &path, Existing existing, logfile::Error &error);

// Writes `bytes` to `path` as described at the top.
bool write(const std::string &path, std::string_view bytes, Existing existing, logfile::Error &error);

// The last part of a path: what stands in its folder under that name.
// Empty for a path that ends in a separator.
std::string_view entryName(std::string_view path);

} // namespace outputfile
