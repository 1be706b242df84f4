// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// main() for the GUI tests: the program's own application object (its font,
// its translation), the main window in MainForm as the program makes it,
// and the working directory in a fresh temporary folder so that every log a
// test run writes lands there.

#include "mainwindow/mainform.h"
#include "platform/application.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#define KV_GUI_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        Application app(argv[0]);                                                                            \
        QTemporaryDir workDir;                                                                               \
        if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))                                         \
            return 1;                                                                                        \
        app.createForm(MainForm);                                                                            \
        MainForm->show();                                                                                    \
        TestClass tc;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
