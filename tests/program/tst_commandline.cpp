// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line and its start without a display: --help and --version answer on
// standard output without needing a display, anything else is refused in one line, and a
// missing or unreachable display is named in one line with a plain exit status, never an abort.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The binary runs with none of the display variables of the machine running the tests: each
// case sets the ones it is about.
QProcessEnvironment environmentWith(const QStringList& settings, const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_SCALE_FACTOR"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // A settings folder and a runtime folder of the test's own, as a desktop session has.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    for (const QString& setting : settings) {
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    return environment;
}

// An X display number no server on this machine listens on.
QString absentXDisplay() {
    int number = 7700;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
        ++number;
    }
    return QStringLiteral(":%1").arg(number);
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_home.isValid());
        const QDir home(m_home.path());
        QVERIFY(home.mkpath(QStringLiteral("config")));
        QVERIFY(home.mkpath(QStringLiteral("runtime")));
        QVERIFY(QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    void answers_data();
    void answers();
    void refuses_data();
    void refuses();
    void waylandSocketIsTried();
    void starts_data();
    void starts();

private:
    struct Run {
        int exitCode;
        QProcess::ExitStatus exitStatus;
        QString out;
        QString err;
    };
    Run run(const QStringList& arguments, const QStringList& settings);

    QTemporaryDir m_home;
};

TestCommandLine::Run TestCommandLine::run(const QStringList& arguments,
                                          const QStringList& settings) {
    QProcess process;
    process.setProcessEnvironment(environmentWith(settings, m_home.path()));
    process.start(QStringLiteral(ORLIMO_BINARY), arguments);
    if (!process.waitForStarted(10000)) {
        qWarning("%s did not start", ORLIMO_BINARY);
        return {-1, QProcess::CrashExit, {}, {}};
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        qWarning("orlimo %s did not finish", qPrintable(arguments.join(u' ')));
        return {-1, QProcess::CrashExit, {}, {}};
    }
    return {process.exitCode(), process.exitStatus(),
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Questions need no display: none is set in any of these cases.
void TestCommandLine::answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // a pattern the whole of standard output matches

    const QString help = QStringLiteral("Usage: \\S*orlimo \\[options\\]\n.*"
                                        "-h, --help +Show this help and exit\\.\n.*"
                                        "-v, --version +Show the version and exit\\.\n");
    const QString version = QStringLiteral("orlimo ") +
                            QRegularExpression::escape(QStringLiteral(ORLIMO_VERSION)) + u'\n';
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << help;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << help;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << version;
    QTest::newRow("--version after a toolkit option")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"),
                       QStringLiteral("--version")}
        << version;
    QTest::newRow("--help before an unknown option")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--bogus")} << help;
}

void TestCommandLine::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const Run result = run(arguments, {});
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(expected),
                                     QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(pattern.match(result.out).hasMatch(), qPrintable(result.out));
}

void TestCommandLine::refuses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("named"); // what the one line of standard error must name

    const QStringList offscreen{QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << offscreen << 2 << QStringLiteral("'bogus'");
    QTest::newRow("unknown single-dash option")
        << QStringList{QStringLiteral("-x")} << offscreen << 2 << QStringLiteral("'x'");
    QTest::newRow("stray argument")
        << QStringList{QStringLiteral("sums")} << offscreen << 2 << QStringLiteral("'sums'");
    // -reverse is the toolkit's; read as letters it would hold -v and answer the version.
    QTest::newRow("toolkit word option then an unknown one")
        << QStringList{QStringLiteral("-reverse"), QStringLiteral("--bogus")} << offscreen << 2
        << QStringLiteral("'bogus'");
    // A wrong command line is told as wrong before the missing display is.
    QTest::newRow("unknown option, no display") << QStringList{QStringLiteral("--bogus")}
                                                << QStringList{} << 2 << QStringLiteral("'bogus'");
    QTest::newRow("stray argument after toolkit options, no display")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"),
                       QStringLiteral("-style=Fusion"), QStringLiteral("--reverse"),
                       QStringLiteral("sums")}
        << QStringList{} << 2 << QStringLiteral("'sums'");
    QTest::newRow("toolkit options only, no display")
        << QStringList{QStringLiteral("-style"), QStringLiteral("Fusion"),
                       QStringLiteral("-display"), QStringLiteral(":9"),
                       QStringLiteral("-widgetcount")}
        << QStringList{} << 1 << QStringLiteral("DISPLAY");
    QTest::newRow("no display at all")
        << QStringList{} << QStringList{} << 1 << QStringLiteral("DISPLAY");
    QTest::newRow("X11 asked for, only Wayland set")
        << QStringList{}
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                       QStringLiteral("WAYLAND_DISPLAY=wayland-77")}
        << 1 << QStringLiteral("DISPLAY is not set");
    QTest::newRow("Wayland asked for on the command line, none set")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("wayland")}
        << QStringList{QStringLiteral("DISPLAY=:0")} << 1
        << QStringLiteral("WAYLAND_DISPLAY is not set");
    const QString absent = absentXDisplay();
    QTest::newRow("X server not running")
        << QStringList{} << QStringList{QStringLiteral("DISPLAY=") + absent} << 1 << absent;
}

void TestCommandLine::refuses() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, settings);
    QFETCH(int, exitCode);
    QFETCH(QString, named);
    const Run result = run(arguments, settings);
    // An abort would be a crash here, with a core where the system keeps them.
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith(u"orlimo: "), qPrintable(result.err));
    QVERIFY2(result.err.endsWith(u'\n') && result.err.count(u'\n') == 1, qPrintable(result.err));
    QVERIFY2(result.err.contains(named), qPrintable(result.err));
}

// Without WAYLAND_DISPLAY a Wayland client still tries the session's first socket: that is left
// to the toolkit, whose failure to open it is then told in one line too.
void TestCommandLine::waylandSocketIsTried() {
    QFile socket(QDir(m_home.path()).filePath(QStringLiteral("runtime/wayland-0")));
    QVERIFY(socket.open(QIODevice::WriteOnly));
    socket.close();
    const Run result = run({QStringLiteral("-platform"), QStringLiteral("wayland")}, {});
    QVERIFY(socket.remove());
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith(u"orlimo: cannot open a window: "), qPrintable(result.err));
    QVERIFY2(result.err.count(u'\n') == 1, qPrintable(result.err));
}

// The display checks leave the ways of running without one alone.
void TestCommandLine::starts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("QT_QPA_PLATFORM=offscreen")
        << QStringList{} << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    QTest::newRow("-platform offscreen")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} << QStringList{};
    QTest::newRow("offscreen after a platform that cannot start")
        << QStringList{} << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland;offscreen")};
}

void TestCommandLine::starts() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, settings);
    QProcess process;
    process.setProcessEnvironment(environmentWith(settings, m_home.path()));
    process.start(QStringLiteral(ORLIMO_BINARY), arguments);
    QVERIFY(process.waitForStarted(10000));
    // Running after two seconds: the window is up and the program waits for the learner.
    const bool ended = process.waitForFinished(2000);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    if (!ended) {
        process.kill();
        QVERIFY(process.waitForFinished(10000));
    }
    QVERIFY2(!ended, qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
