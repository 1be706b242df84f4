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

#include <QByteArray>
#include <QProcess>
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

// A child process of a test: started with startChild(), its modal-window
// responders name every window they act on (on its standard error), so
// awaitChild() can tell a child at work from one that is stuck. A long run
// on a loaded machine takes the time it needs; a child that never started
// fails at once, one that stays silent for `quietLimitMs` is killed.
void startChild(QProcess &child, const QString &program, const QStringList &arguments);

struct ChildEnd {
    QString problem; // why it did not run to its end; empty when it did
    QByteArray out;
    QByteArray err;
};
ChildEnd awaitChild(QProcess &child, int quietLimitMs = 30000);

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
