// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: --help and --version answer on standard output and end
// the program with exit code 0 before any window or display is involved;
// every other argument is ignored and the program starts as usual.

#include "platform/commandline.h"
#include "platform/platformchoice.h"
#include "summary/arguments.h"
#include "summarywindow/windowarguments.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using commandline::Request;

namespace {

// The program itself, started as a child in a folder of its own. A platform
// plugin that does not exist makes any attempt to open a window abort, so a
// clean exit proves that none was opened.
struct Child {
    QTemporaryDir folder;
    QProcess process;

    Child(const QStringList &arguments, const QString &platform)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(QStringLiteral(KVARELIN_EXE), arguments);
    }
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

const QString noPlatform = QStringLiteral("no-such-platform");

// The help as the program gives it: its own options and the summary's.
QString programHelp()
{
    return commandline::helpText({ summary::usageLine(), summarywindow::usageLine() },
        summary::helpText() + summarywindow::helpText());
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void answers_data();
    void answers();
    void mistypedOption_data();
    void mistypedOption();
    void mistypedOptionIsRefused_data();
    void mistypedOptionIsRefused();
    void otherArgumentsStartTheProgram_data();
    void otherArgumentsStartTheProgram();
    void summaryWindowNeedsADisplay();
    void texts();
    void platformOnAWaylandSession_data();
    void platformOnAWaylandSession();
    void xServerThatIsNotThereTakesNobody();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::newRow("no arguments") << QStringList {} << Request::Start;
    QTest::newRow("--help") << QStringList { "--help" } << Request::Help;
    QTest::newRow("-h") << QStringList { "-h" } << Request::Help;
    QTest::newRow("--version") << QStringList { "--version" } << Request::Version;
    QTest::newRow("-v") << QStringList { "-v" } << Request::Version;
    QTest::newRow("both: version wins") << QStringList { "--help", "--version" } << Request::Version;
    QTest::newRow("after a word") << QStringList { "name.log", "--help" } << Request::Help;
    QTest::newRow("after an unknown option") << QStringList { "--fullscreen", "-v" } << Request::Version;
    QTest::newRow("unknown option") << QStringList { "--fullscreen" } << Request::Start;
    QTest::newRow("letters run together") << QStringList { "-hv" } << Request::Start;
    QTest::newRow("abbreviation") << QStringList { "--he" } << Request::Start;
    QTest::newRow("word help") << QStringList { "help" } << Request::Start;
    QTest::newRow("after --") << QStringList { "--", "--help" } << Request::Start;
    QTest::newRow("Windows style") << QStringList { "/?" } << Request::Start;
    QTest::newRow("mistyped and --help") << QStringList { "--sumary", "--help" } << Request::Help;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    arguments.prepend(QStringLiteral("kvarelin"));
    QCOMPARE(commandline::parse(arguments), request);
}

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::newRow("--help") << QStringList { "--help" } << programHelp();
    QTest::newRow("-h") << QStringList { "-h" } << programHelp();
    QTest::newRow("--version") << QStringList { "--version" } << commandline::versionText();
    QTest::newRow("-v with other words") << QStringList { "x", "-v", "--y" } << commandline::versionText();
    // Both win over the summary, whose options would otherwise be checked.
    QTest::newRow("--help with --summary") << QStringList { "--summary", "--all", "--help" } << programHelp();
    QTest::newRow("-v with --csv") << QStringList { "--csv", "-v" } << commandline::versionText();
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    Child child(arguments, noPlatform);
    QVERIFY2(child.process.waitForFinished(30000), "the program did not end");
    const QString errors = QString::fromUtf8(child.process.readAllStandardError());
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.process.exitCode() == 0, qPrintable(errors));
    QCOMPARE(QString::fromUtf8(child.process.readAllStandardOutput()), output);
    QCOMPARE(errors, QString());
    QVERIFY2(QDir(child.folder.path()).isEmpty(), "the program wrote into its working directory");
}

void TestCommandLine::mistypedOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("meant"); // empty: no guess
    // A slip in typing one of the program's options: one letter dropped,
    // added, changed, two swapped, a capital, one dash, a value after '='.
    QTest::newRow("--sumary") << QStringList { "--sumary" } << QStringLiteral("--summary");
    QTest::newRow("--summaryy") << QStringList { "--summaryy" } << QStringLiteral("--summary");
    QTest::newRow("--summery") << QStringList { "--summery" } << QStringLiteral("--summary");
    QTest::newRow("--summray") << QStringList { "--summray" } << QStringLiteral("--summary");
    QTest::newRow("--Summary") << QStringList { "--Summary" } << QStringLiteral("--summary");
    QTest::newRow("-summary") << QStringList { "-summary" } << QStringLiteral("--summary");
    QTest::newRow("--sumary=club") << QStringList { "--sumary=club" } << QStringLiteral("--summary");
    QTest::newRow("--hlep") << QStringList { "--hlep" } << QStringLiteral("--help");
    QTest::newRow("--versio") << QStringList { "x", "--versio" } << QStringLiteral("--version");
    QTest::newRow("--cvs") << QStringList { "--cvs", "a.csv" } << QStringLiteral("--csv");
    QTest::newRow("--summary-windw") << QStringList { "--summary-windw" }
                                     << QStringLiteral("--summary-window");
    QTest::newRow("--summary_window")
        << QStringList { "--summary_window" } << QStringLiteral("--summary-window");
    QTest::newRow("--summary-window itself") << QStringList { "--summary-window" } << QString();
    // Two slips, or Qt's own words, are no guess.
    QTest::newRow("--sumarry") << QStringList { "--sumarry" } << QString();
    QTest::newRow("-sumary") << QStringList { "-sumary" } << QString();
    QTest::newRow("-session, a letter pair from version") << QStringList { "-session", "x" } << QString();
    QTest::newRow("--session") << QStringList { "--session", "x" } << QString();
    QTest::newRow("-style") << QStringList { "-style", "fusion" } << QString();
    QTest::newRow("mistyped after --") << QStringList { "--", "--sumary" } << QString();
}

void TestCommandLine::mistypedOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, meant);
    arguments.prepend(QStringLiteral("kvarelin"));
    const QStringList found = commandline::mistypedOption(
        arguments, commandline::optionNames() + summary::optionNames() + summarywindow::optionNames());
    QCOMPARE(found.value(1), meant);
}

void TestCommandLine::mistypedOptionIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("--sumary") << QStringList { "--sumary" }
                              << QStringLiteral("kvarelin: неизвестный параметр «--sumary».\n"
                                                "Может быть, имелось в виду --summary?\n");
    QTest::newRow("-summary with a folder") << QStringList { "-summary", "вечер" }
                                            << QStringLiteral("kvarelin: неизвестный параметр «-summary».\n"
                                                              "Может быть, имелось в виду --summary?\n");
    QTest::newRow("--hepl") << QStringList { "--hepl" }
                            << QStringLiteral("kvarelin: неизвестный параметр «--hepl».\n"
                                              "Может быть, имелось в виду --help?\n");
    QTest::newRow("--summary-windw") << QStringList { "--summary-windw", "вечер" }
                                     << QStringLiteral("kvarelin: неизвестный параметр «--summary-windw».\n"
                                                       "Может быть, имелось в виду --summary-window?\n");
    // The window's own words, read strictly like the summary's.
    QTest::newRow("--summary-window with --csv")
        << QStringList { "--summary-window", "--csv", "a.csv" }
        << QStringLiteral("kvarelin: --summary-window не сочетается с --summary, --csv, --xlsx и --force: "
                          "окно само сохраняет сводку, куда укажут.\n");
    QTest::newRow("--summary-window with --summary")
        << QStringList { "--summary", "--summary-window" }
        << QStringLiteral("kvarelin: --summary-window не сочетается с --summary, --csv, --xlsx и --force: "
                          "окно само сохраняет сводку, куда укажут.\n");
    QTest::newRow("--summary-window, two folders") << QStringList { "--summary-window", "а",
        "б" } << QStringLiteral("kvarelin: лишний аргумент «б»: окно сводки показывает одну папку.\n");
    QTest::newRow("--summary-window, an option mistyped")
        << QStringList { "--summary-window", "--forse" }
        << QStringLiteral("kvarelin: неизвестный параметр «--forse».\n"
                          "Может быть, имелось в виду --force?\n");
    QTest::newRow("--summary-window=")
        << QStringList { "--summary-window=" }
        << QStringLiteral("kvarelin: после --summary-window= нужно имя папки.\n");
}

// Refused with 2 and the option meant, before any window: the platform that
// does not exist would end the program at the first try at one.
void TestCommandLine::mistypedOptionIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    Child child(arguments, noPlatform);
    QVERIFY2(child.process.waitForFinished(60000), "the program did not end");
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(child.process.readAllStandardError()),
        error + QStringLiteral("Справка: kvarelin --help\n"));
    QCOMPARE(child.process.readAllStandardOutput(), QByteArray());
    QVERIFY(QDir(child.folder.path()).isEmpty());
}

void TestCommandLine::otherArgumentsStartTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList { "--fullscreen" };
    QTest::newRow("letters run together") << QStringList { "-hv" };
    QTest::newRow("a file name") << QStringList { "Лютиэн.log" };
    QTest::newRow("Qt's own option") << QStringList { "-platform", "no-such-platform" };
    QTest::newRow("Qt's -session, near --version") << QStringList { "-session", "kvarelin_1" };
    QTest::newRow("two slips from --summary") << QStringList { "--sumarry" };
    // The summary's window over the working folder, and over one named.
    QTest::newRow("--summary-window") << QStringList { "--summary-window" };
    QTest::newRow("--summary-window=.") << QStringList { "--summary-window=." };
}

// On the offscreen platform the main window opens and the program waits
// for its user: still running after a while, having printed nothing.
void TestCommandLine::otherArgumentsStartTheProgram()
{
#ifdef Q_OS_WIN
    QSKIP("kvarelin.exe carries only Qt's windows platform, which needs a desktop: "
          "windows_real_run starts it on Wine's desktop with such arguments and runs a test");
#endif
    QFETCH(QStringList, arguments);
    Child child(arguments, QStringLiteral("offscreen"));
    QVERIFY2(child.process.waitForStarted(10000), qPrintable(child.process.errorString()));
    const bool ended = child.process.waitForFinished(3000);
    QVERIFY2(!ended,
        qPrintable(QStringLiteral("the program ended with exit code %1: %2")
                       .arg(child.process.exitCode())
                       .arg(QString::fromUtf8(child.process.readAllStandardError()))));
    QCOMPARE(child.process.readAllStandardOutput(), QByteArray());
}

// Like the main window: without a display the program says so and ends
// with 1, having written nothing.
void TestCommandLine::summaryWindowNeedsADisplay()
{
    Child child({ QStringLiteral("--summary-window") }, noPlatform);
    QVERIFY2(child.process.waitForFinished(30000), "the program did not end");
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), 1);
    QCOMPARE(child.process.readAllStandardOutput(), QByteArray());
    QVERIFY(!child.process.readAllStandardError().isEmpty());
    QVERIFY(QDir(child.folder.path()).isEmpty());
}

// What a man page and a user need to find in the two texts.
void TestCommandLine::texts()
{
    const QString help = programHelp();
    QVERIFY(help.startsWith(QStringLiteral("Использование: kvarelin [параметр]\n"
                                           "               ")
        + summary::usageLine() + u'\n'));
    QVERIFY(summary::usageLine().startsWith(QStringLiteral("kvarelin --summary [ПАПКА] [--csv ФАЙЛ")));
    for (const char *option : { "-h, --help", "-v, --version", "--summary [ПАПКА]", "--csv ФАЙЛ", "--force",
             "--summary-window [ПАПКА]" })
        QVERIFY2(help.contains(QString::fromUtf8(option)), option);
    QVERIFY(help.endsWith(QLatin1Char('\n')));
    // Only where the command prompt needs the console companion to wait.
#ifdef Q_OS_WIN
    QVERIFY(help.endsWith(QStringLiteral(
        "\n\nВ cmd и PowerShell набирайте kvarelin без .exe: kvarelin.com дождётся ответа.\n")));
#else
    QVERIFY(!help.contains(QStringLiteral("kvarelin.com")));
#endif
    const QString version = commandline::versionText();
    QVERIFY(version.startsWith(QStringLiteral("Кварелин (kvarelin) " KVARELIN_VERSION "\n")));
    QVERIFY(version.contains(QStringLiteral("GPL-3.0-or-later")));
}

void TestCommandLine::platformOnAWaylandSession_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("xServerTakesUs");
    QTest::addColumn<QByteArray>("platform");
    const QByteArray none;
    const QByteArray wayland("wayland-0");
    const QByteArray x(":0");
    // clang-format off
    QTest::newRow("Wayland with XWayland") << none << wayland << x << true << QByteArray("xcb;wayland");
    QTest::newRow("XWayland refuses us") << none << wayland << x << false << QByteArray("wayland");
    QTest::newRow("Wayland alone") << none << wayland << none << false << none;
    QTest::newRow("X11 alone") << none << none << x << true << none;
    QTest::newRow("X11 alone, refused") << none << none << x << false << none;
    QTest::newRow("the user chose Wayland") << QByteArray("wayland") << wayland << x << true << none;
    QTest::newRow("the user chose X11") << QByteArray("xcb") << wayland << x << false << none;
    QTest::newRow("the user chose offscreen") << QByteArray("offscreen") << wayland << x << true << none;
    QTest::newRow("no display at all") << none << none << none << false << none;
    // clang-format on
}

// On a Wayland session that offers XWayland the program asks for X11
// first, where the desktop frames, places and keeps the focus; the user's
// own QT_QPA_PLATFORM always wins.
void TestCommandLine::platformOnAWaylandSession()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, display);
    QFETCH(bool, xServerTakesUs);
    QFETCH(QByteArray, platform);
    int asked = 0;
    const auto xServer = [&] {
        ++asked;
        return xServerTakesUs;
    };
    QCOMPARE(platformchoice::platformFor(chosen, wayland, display, xServer), platform);
    // The X server is asked only where its answer decides.
    QCOMPARE(asked, chosen.isEmpty() && !wayland.isEmpty() && !display.isEmpty() ? 1 : 0);
}

// The X server's answer, asked of a display no server runs on. (A server
// that refuses a program without its Xauthority is met under mutter with
// XWayland: tests/scripts/xwayland_choice.sh.)
void TestCommandLine::xServerThatIsNotThereTakesNobody()
{
    qputenv("DISPLAY", ":54321");
    QVERIFY(!platformchoice::xServerTakesUs());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
