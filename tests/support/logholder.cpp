// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/logholder.h"

#include "log/testlog.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtGlobal>

#include <cstdio>

namespace logholder {

QString holdLogFlag()
{
    return QStringLiteral("--hold-log");
}

int holdLog(const QString &name)
{
    TestLog log;
    if (!log.create(name))
        return 2;
    log.writeHeader(u"Держатель");
    if (!log.flush())
        return 3;
    std::fputs("holding\n", stdout);
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 4;
    log.writeResults({});
    return log.close() ? 0 : 5;
}

bool waitUntilHolding(QProcess &holder)
{
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains("holding\n") && !said.contains("holding\r\n") && clock.elapsed() < 30000) {
        if (!holder.waitForReadyRead(1000) && holder.state() != QProcess::Running)
            break;
        said += holder.readAllStandardOutput();
    }
    if (!said.contains("holding"))
        qWarning("the other copy said: %s", said.constData());
    return said.contains("holding");
}

} // namespace logholder
