// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program with no file descriptor to spare: «Да» in the name dialog must
// bring the box that says so, and the program must go on, not freeze. On
// X11 every new window needs a descriptor for its shared memory, and Qt
// waits for ever when none comes, so this runs on the real window systems
// too (tests/CMakeLists.txt), not only offscreen. The run under the low
// limit is a child process, so that a frozen one is a failure, not a test
// that hangs.

#include "log/logfile.h"
#include "mainwindow/mainform.h"
#include "support/modalresponder.h"
#include "support/testmain.h"

#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

#include <functional>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {

const char *const childVariable = "KVARELIN_DESCRIPTORS_FREE";

// Clicks "Начать тестирование"; returns when the run is over.
bool runScript(ModalResponder &r)
{
    QMenuBar *bar = MainForm->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(MainForm->N2).center());
    r.stop();
    if (!r.finished())
        qWarning("%s", qPrintable(r.report()));
    return r.finished();
}

// Leaves exactly `free` descriptors below the limit. The limit counts
// descriptor numbers, so the gaps below the highest open one are filled.
bool lowerLimit(int free)
{
    int highest = 0;
    for (int fd = 0; fd < 4096; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1)
            highest = fd;
    }
    for (int fd = 0; fd < highest; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && ::open("/dev/null", O_RDONLY | O_CLOEXEC) == -1)
            return false;
    }
    rlimit low {};
    getrlimit(RLIMIT_NOFILE, &low);
    low.rlim_cur = rlim_t(highest + 1 + free);
    return setrlimit(RLIMIT_NOFILE, &low) == 0;
}

// The name dialog (where `before` runs before «Да»), then the box that says
// too many files are open.
void refusedForWantOfDescriptors(ModalResponder &r, std::function<void()> before)
{
    r.then(QStringLiteral("TInsertNameDlg"), [before](QWidget *w) {
        act::type(w, QStringLiteral("Гость"));
        before();
        act::press(w, QStringLiteral("Да"));
    });
    r.then(
        QStringLiteral("QMessageBox"),
        [&r](QWidget *w) {
            const QString text = static_cast<QMessageBox *>(w)->text().remove(QChar(0x200B));
            if (!text.contains(u"открыто слишком много файлов") || !text.contains(u"Тестирование не начато"))
                r.fail(QStringLiteral("not the box for too many files: ") + text);
            act::press(w, QStringLiteral("OK"));
        },
        QStringLiteral("Ошибка"));
}

} // namespace
#endif

class TestDescriptors : public QObject {
    Q_OBJECT
private slots:
    void noDescriptorLeftShowsTheBox_data();
    void noDescriptorLeftShowsTheBox();

private:
    void childRun(int free);
};

void TestDescriptors::noDescriptorLeftShowsTheBox_data()
{
    QTest::addColumn<int>("free"); // descriptors free below the limit
    // clang-format off
    QTest::newRow("none free") << 0;
    QTest::newRow("one free") << 1;
    // clang-format on
}

void TestDescriptors::noDescriptorLeftShowsTheBox()
{
#ifdef Q_OS_WIN
    QSKIP(
        "Windows counts out no descriptors to a process; its handles run out only with the system's memory");
#elif defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizers test memory through a pipe of their own and report false errors without a "
          "descriptor");
#else
    QFETCH(int, free);
    if (qEnvironmentVariableIsSet(childVariable)) {
        childRun(free);
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QString::number(free));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("noDescriptorLeftShowsTheBox:") + QString::fromUtf8(QTest::currentDataTag()) });
    QVERIFY(child.waitForStarted());
    // Far longer than the child needs; it only ends a child that froze.
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the program froze without a free descriptor");
    }
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
#endif
}

void TestDescriptors::childRun(int free)
{
#ifndef Q_OS_WIN
    // What main() does at the program's start.
    logfile::prepareProcess();
    rlimit original {};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &original), 0);

    // The limit is lowered while the name dialog is on the screen, as a
    // process that has used up its descriptors meanwhile would be. Twice:
    // the spare descriptors are taken again for the second start.
    for (int start = 0; start < 2; ++start) {
        ModalResponder r;
        refusedForWantOfDescriptors(r, [&r, free, start] {
            if (start == 0 && !lowerLimit(free))
                r.fail(QStringLiteral("the limit could not be lowered"));
        });
        QVERIFY(runScript(r));
        QVERIFY(!QFile::exists(QStringLiteral("Гость.log")));
    }

    // With descriptors again, the program runs a test as ever.
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &original), 0);
    ModalResponder r;
    r.then(QStringLiteral("TInsertNameDlg"), [](QWidget *w) {
        act::type(w, QStringLiteral("Гость"));
        act::press(w, QStringLiteral("Да"));
    });
    r.then(QStringLiteral("TOKBottomDlg"), [](QWidget *w) { act::press(w, QStringLiteral("Нет")); });
    r.then(QStringLiteral("QMessageBox"), [](QWidget *w) { act::press(w, QStringLiteral("Да")); });
    r.then(QStringLiteral("TOKBottomDlg1"), [](QWidget *w) { act::press(w, QStringLiteral("OK")); });
    QVERIFY(runScript(r));
    QFile log(QStringLiteral("Гость.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.size() > 0);
#else
    Q_UNUSED(free);
#endif
}

KV_GUI_TEST_MAIN(TestDescriptors)
#include "tst_descriptors.moc"
