// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The option a mistyped argument most likely meant. An argument that starts
// with "--" is taken for a try at one of `options` (long names without
// their dashes) when its name, the part before any '=', differs from one of
// them by at most one letter: one added, dropped or changed, or two
// neighbours swapped, capitals and small letters alike ("--sumary",
// "--summery", "--summray", "--Summary"). An argument with a single dash
// only when it is one of the names exactly ("-summary"): Qt takes
// single-dash words of its own (-session, -style), and "-session" is two
// letters from "version". Anything else is no guess: the program ignores
// arguments it does not know.

#include <QString>
#include <QStringList>

namespace optionguess {

// "--<option>" for the option `argument` most likely meant, or an empty
// string when it is none of them or one of them exactly.
QString meant(const QString &argument, const QStringList &options);

} // namespace optionguess
