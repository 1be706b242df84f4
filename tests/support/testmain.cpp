// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/testmain.h"

#include "mainwindow/mainform.h"
#include "platform/application.h"
#include "platform/look.h"
#include "platform/waylandframes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The program's application object lets Qt see only the program's name, so
// the command line is read by an application object of its own first: on
// Windows only QCoreApplication::arguments() keeps a Cyrillic argument
// whole. It reads a copy, so Qt Test gets every argument as it came.
QStringList commandLine(int argc, char *argv[])
{
    std::vector<char *> copy(argv, argv + argc + 1);
    int count = argc;
    const QCoreApplication reader(count, copy.data());
    return QCoreApplication::arguments();
}

} // namespace

namespace testmain {

int run(int argc, char *argv[], const std::function<int()> &tests, const std::vector<ChildMode> &children)
{
    const QStringList args = commandLine(argc, argv);
    waylandframes::prepare();
    look::prepareFontEngine();
    Application app(argv[0]);
    createMainWindow(app);
    // Shown by the program's own run(), which returns at once here.
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    app.run();

    for (const ChildMode &mode : children) {
        if (args.size() == 2 + mode.arguments && args[1] == mode.flag)
            return mode.run(args.mid(2));
    }

    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return 1;
    return tests();
}

void startChild(QProcess &child, const QString &program, const QStringList &arguments)
{
    QProcessEnvironment env = child.processEnvironment();
    if (env.isEmpty())
        env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KVARELIN_RESPONDER_STEPS"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(program, arguments);
}

ChildEnd awaitChild(QProcess &child, int quietLimitMs)
{
    ChildEnd end;
    if (!child.waitForStarted(quietLimitMs)) {
        end.problem = QStringLiteral("the child did not start: ") + child.errorString();
        return end;
    }
    QElapsedTimer quiet;
    quiet.start();
    // waitForFinished() reads both channels into the process's buffers while
    // it waits; what has come since the last look counts as a sign of work.
    while (!child.waitForFinished(200)) {
        if (child.state() == QProcess::NotRunning)
            break;
        const QByteArray out = child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        if (!out.isEmpty() || !err.isEmpty())
            quiet.restart();
        end.out += out;
        end.err += err;
        if (quiet.elapsed() > quietLimitMs) {
            child.kill();
            child.waitForFinished(quietLimitMs);
            end.problem
                = QStringLiteral("the child said nothing for %1 s and was killed").arg(quietLimitMs / 1000);
            break;
        }
    }
    end.out += child.readAllStandardOutput();
    end.err += child.readAllStandardError();
    if (!end.problem.isEmpty())
        end.problem += QStringLiteral("; it said: ") + QString::fromLocal8Bit(end.err.right(2000));
    return end;
}

} // namespace testmain
