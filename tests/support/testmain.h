// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// main() for every GUI test: the program's own application object (its
// font, its translation, its last-resort catch), the main window made and
// shown as the program does at start-up, and the
// working directory in a fresh temporary folder, so that every log a test
// writes lands there.
//
// A test program that starts itself again as a child names its child modes:
// started with a mode's flag and that many more arguments, the child runs
// the mode, in the folder it was started in, instead of the tests. The
// arguments come from QCoreApplication::arguments(), which on Windows alone
// keeps a Cyrillic argument whole.

#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <vector>

namespace testmain {

struct ChildMode {
    QString flag;
    int arguments; // after the flag
    std::function<int(const QStringList &arguments)> run;
};

int run(int argc, char *argv[], const std::function<int()> &tests, const std::vector<ChildMode> &children);

} // namespace testmain

// KV_GUI_TEST_MAIN(TestClass) or KV_GUI_TEST_MAIN(TestClass, childModes())
// with childModes() returning a std::vector<testmain::ChildMode>.
#define KV_GUI_TEST_MAIN(TestClass, ...)                                                                     \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        return testmain::run(argc, argv,                                                                     \
            [&] {                                                                                            \
                TestClass tc;                                                                                \
                QTEST_SET_MAIN_SOURCE_PATH                                                                   \
                return QTest::qExec(&tc, argc, argv);                                                        \
            },                                                                                               \
            { __VA_ARGS__ });                                                                                \
    }
