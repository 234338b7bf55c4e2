// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line and its start without a display: --help and --version answer on
// standard output without needing a display, anything else is refused in one line, and a
// missing or unreachable display is named in one line with a plain exit status, never an abort.
// The lab's options: --report answers without a display, a bad value is refused in one line
// before any window, and the start choices and the record take effect, from the command line
// and from the settings files, whose bad values never stop the program but are each named;
// --check-lab prints where every choice comes from and every mistake, without a display.
#include "lessonreports.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// How long a start may take to settle or end, the sanitizer build's included.
constexpr int startBound = 30000;
// Where the kernel tells no wait channel, how long a start is watched for an end instead.
constexpr int settleTime = 2000;

// Whether the process's main thread sleeps in poll(): the wait of its event loop for input, as
// `ps -o stat,wchan` shows it. Nothing where the kernel does not tell a process's wait channel.
std::optional<bool> sleepsInPoll(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    if (!stat.open(QIODevice::ReadOnly) || !wchan.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // The state follows the command's name, which is in parentheses and may hold anything.
    const QByteArray status = stat.readAll();
    const qsizetype state = status.lastIndexOf(") ") + 2;
    if (state < 2 || state >= status.size() || status.at(state) != 'S') {
        return false;
    }
    const QByteArray channel = wchan.readAll().trimmed();
    if (channel.isEmpty() || channel == "0") {
        return std::nullopt;
    }
    return channel.contains("poll");
}

// Waits until the started program has ended or has done all that its start asks of it. The
// latter is read from outside, as a user can see it, rather than from a line printed for
// tests: once the window is shown and its first paint handled, the main thread sleeps in the
// event loop's poll() until the learner does something, for the start sets no timer and
// queues no work beyond its window's events; no other wait of the start is a poll(). A record
// the start makes would be no such sign: it is written before the window is made. False when
// the program is still starting at the bound.
bool waitForStart(QProcess& process) {
    const QDeadlineTimer deadline(startBound);
    while (!deadline.hasExpired()) {
        if (process.waitForFinished(10) || process.state() == QProcess::NotRunning) {
            return true;
        }
        const std::optional<bool> waiting = sleepsInPoll(process.processId());
        if (!waiting) {
            qInfo("the kernel tells no wait channel: the start is watched for %d ms", settleTime);
            process.waitForFinished(settleTime);
            return true;
        }
        if (*waiting) {
            return true;
        }
    }
    return false;
}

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
    void reportPassesOver_data();
    void reportPassesOver();
    void waylandSocketIsTried();
    void starts_data();
    void starts();
    void startsWithTheLab_data();
    void startsWithTheLab();
    void checksTheLab_data();
    void checksTheLab();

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
                                        "-v, --version +Show the version and exit\\.\n"
                                        " +--language <NAME> +Start in this language: .*"
                                        "Gurmukhi\\s+\\(Punjabi,\\s+pa\\).*\n"
                                        " +--operation <OP> +Start with this operation: .*\n"
                                        " +--digits <N,M> +Start with N digits .*\n"
                                        " +--fresh +Draw new problems at every start.*\n"
                                        " +--record <FILE> +Append a line to FILE .*\n"
                                        " +--keypad +Show an on-screen keypad .*\n"
                                        " +--practice <HOW> +Choose each problem by the .*\n"
                                        " +--fluency-seconds <N> +In the practice of facts, .*"
                                        "2 to 20 \\(6\\)\\.\n"
                                        " +--tables <LIST> +In the practice of facts, only .*\n"
                                        " +--report +Print a summary of the record files.*\n"
                                        " +--csv +With --report, print it as CSV\\.\n"
                                        " +--sources +With --report, print which files .*"
                                        "summary\\.\n"
                                        " +--html <DIR> +With --report, write the[^\n]*\n"
                                        "( +[^ -][^\n]*\n)*"
                                        " +--check-lab +Print the value each \\[Lab\\] key "
                                        "[^\n]*\n( +[^ -][^\n]*\n)*");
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
    QTest::newRow("--help before a bad value")
        << QStringList{QStringLiteral("--digits=0,0"), QStringLiteral("--help")} << help;

    // The report's figures are the lab tests'; here, that the program prints them alone, its
    // options and files in any order.
    const QString lesson1 = QStringLiteral(ORLIMO_RECORDS "/lesson1.csv");
    const QString lesson2 = QStringLiteral(ORLIMO_RECORDS "/lesson2.csv");
    QTest::newRow("--report") << QStringList{QStringLiteral("--report"), lesson1, lesson2}
                              << QRegularExpression::escape(QString::fromUtf8(lessonsReportTable));
    QTest::newRow("--report --csv")
        << QStringList{lesson1, QStringLiteral("--csv"), QStringLiteral("--report"), lesson2}
        << QRegularExpression::escape(QString::fromUtf8(lessonsReportCsv));
    QTest::newRow("--report --sources")
        << QStringList{QStringLiteral("--report"), QStringLiteral("--sources"), lesson1, lesson2}
        << QRegularExpression::escape(QStringLiteral("learner  operation  problems  file\n"
                                                     "asha     +                 4  %1\n"
                                                     "asha     -                 1  %1\n"
                                                     "meera    /                 1  %2\n"
                                                     "ravi     x                 2  %1\n"
                                                     "ravi     x                 1  %2\n"
                                                     "ravi     /                 1  %1\n")
                                          .arg(lesson1, lesson2));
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
    // A bad value of the lab's is told as such, with a display or without one, and no window
    // opens.
    const struct {
        const char* name;
        const char* argument;
        const char* named;
    } badValues[]{
        {"language", "--language=Klingon", "--language does not take 'Klingon': it takes English"},
        {"language without its value", "--language", "--language needs a value"},
        {"operation", "--operation=*", "--operation does not take '*': it takes + (plus)"},
        {"digits", "--digits=3,0", "--digits does not take '3,0': it takes two counts from 1 to 9"},
        {"digits, one count", "--digits=4", "--digits does not take '4'"},
        {"record without a file", "--record=", "--record needs a value"},
        {"csv alone", "--csv", "--csv goes with --report"},
        {"sources alone", "--sources", "--sources goes with --report"},
        {"html alone", "--html=pages", "--html goes with --report"},
    };
    for (const auto& bad : badValues) {
        QTest::addRow("%s, offscreen", bad.name) << QStringList{QString::fromUtf8(bad.argument)}
                                                 << offscreen << 2 << QString::fromUtf8(bad.named);
        QTest::addRow("%s, no display", bad.name)
            << QStringList{QString::fromUtf8(bad.argument)} << QStringList{} << 2
            << QString::fromUtf8(bad.named);
    }
    QTest::newRow("a report of no file") << QStringList{QStringLiteral("--report")} << QStringList{}
                                         << 2 << QStringLiteral("--report needs the record files");
    QTest::newRow("pages and CSV at once")
        << QStringList{QStringLiteral("--report"), QStringLiteral("--html=pages"),
                       QStringLiteral("--csv"), QStringLiteral(ORLIMO_RECORDS "/lesson1.csv")}
        << QStringList{} << 2 << QStringLiteral("--html writes pages, not a printed report");
    QTest::newRow("pages in a language there is none of")
        << QStringList{QStringLiteral("--report"), QStringLiteral("--html=pages"),
                       QStringLiteral("--language=Klingon"),
                       QStringLiteral(ORLIMO_RECORDS "/lesson1.csv")}
        << QStringList{} << 2 << QStringLiteral("--language does not take 'Klingon'");
    QTest::newRow("a report beside a toolkit option")
        << QStringList{QStringLiteral("--report"), QStringLiteral("-platform"),
                       QStringLiteral("offscreen"), QStringLiteral(ORLIMO_RECORDS "/lesson1.csv")}
        << QStringList{} << 2 << QStringLiteral("'platform'");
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

// A file the report cannot read, or that is no record, is named in one line with why, the
// figures of the rest are printed, and the exit status tells that something was passed over.
void TestCommandLine::reportPassesOver_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("named"); // what the one line of standard error must name

    const QString lesson1 = QStringLiteral(ORLIMO_RECORDS "/lesson1.csv");
    const QString lesson2 = QStringLiteral(ORLIMO_RECORDS "/lesson2.csv");
    const QString lessons = QString::fromUtf8(lessonsReportTable);
    QTest::newRow("a file that is not there")
        << QStringList{QStringLiteral("/nonexistent/record.csv")}
        << QStringLiteral("learner  operation  problems  right  % right  median seconds\n")
        << QStringLiteral("cannot read /nonexistent/record.csv: it does not exist");
    QTest::newRow("a file that is not a record")
        << QStringList{lesson1, QStringLiteral(ORLIMO_SOURCE_DIR "/README.md"), lesson2} << lessons
        << QStringLiteral("README.md is not an Orlimo record: line 1 is not the header");
    QTest::newRow("a folder") << QStringList{lesson1, QStringLiteral(ORLIMO_RECORDS), lesson2}
                              << lessons
                              << QStringLiteral("cannot read " ORLIMO_RECORDS ": it is a folder");
    QTest::newRow("a device") << QStringList{lesson1, lesson2, QStringLiteral("/dev/null")}
                              << lessons
                              << QStringLiteral("cannot read /dev/null: it is not a regular file");
    QTest::newRow("a file given twice") << QStringList{lesson1, lesson2, lesson1} << lessons
                                        << lesson1 + QStringLiteral(" is the same file as ") +
                                               lesson1 + QStringLiteral(": it is read once");
}

void TestCommandLine::reportPassesOver() {
    QFETCH(QStringList, files);
    QFETCH(QString, out);
    QFETCH(QString, named);
    const Run result = run(QStringList{QStringLiteral("--report")} + files, {});
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, out);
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
    // Still running once settled: the window is up and the program waits for the learner.
    QVERIFY2(waitForStart(process), "the program was still starting");
    const bool ended = process.state() == QProcess::NotRunning;
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    if (!ended) {
        process.kill();
        QVERIFY(process.waitForFinished(10000));
    }
    QVERIFY2(!ended, qPrintable(err));
}

// The lab's choices from the command line and the settings files take effect as the program
// starts: a record is made with its header before the first Check. What cannot be used (bad
// values in a file, a record that cannot be written) never stops it; the record says so once.
void TestCommandLine::startsWithTheLab_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("user");    // the user's settings file
    QTest::addColumn<QByteArray>("labWide"); // the lab-wide one
    QTest::addColumn<QString>("record");     // the file that must hold the header alone
    QTest::addColumn<QString>("err");        // what standard error must say, all of it

    // HOME stands for the test's home folder, USER for the account's name.
    QTest::newRow("a record from the command line")
        << QStringList{"--record=HOME/%u-answers.csv", "--language=Punjabi", "--fresh"}
        << QByteArray() << QByteArray() << "HOME/USER-answers.csv"
        << "";
    QTest::newRow("a record from the lab-wide file")
        << QStringList{} << QByteArray() << QByteArray("[Lab]\nRecord=HOME/lab/%u.csv\n")
        << "HOME/lab/USER.csv"
        << "";
    QTest::newRow("the user's key over the lab-wide one")
        << QStringList{} << QByteArray("[Lab]\nRecord=HOME/mine.csv\n")
        << QByteArray("[Lab]\nRecord=HOME/lab/%u.csv\n") << "HOME/mine.csv"
        << "";
    QTest::newRow("the command line over both")
        << QStringList{"--record", "HOME/asked.csv"} << QByteArray("[Lab]\nRecord=HOME/mine.csv\n")
        << QByteArray("[Lab]\nRecord=HOME/lab/%u.csv\n") << "HOME/asked.csv"
        << "";
    QTest::newRow("bad values in the files never stop it, and each is named")
        << QStringList{}
        << QByteArray("[Lab]\nLanguage=Klingon\nOperation=@x\nFirstDigits=99\n"
                      "FreshProblems=maybe\nRecord=relative.csv\n")
        << QByteArray("[Lab]\nSecondDigits=0\nRecord=HOME/lab/%u.csv\n") << "HOME/lab/USER.csv"
        << "orlimo: HOME/config/Orlimo/Orlimo.conf line 2: Language does not take 'Klingon': it "
           "takes English (en), Hindi (hi), Marathi (mr), Gujarati (Gujrati, gu), Gurmukhi "
           "(Punjabi, pa), in any case\n"
           "orlimo: HOME/config/Orlimo/Orlimo.conf line 3: Operation is not read: its value is "
           "longer than 1 KiB, not UTF-8 or a serialised one (it begins with @)\n"
           "orlimo: HOME/config/Orlimo/Orlimo.conf line 4: FirstDigits does not take '99': it "
           "takes a count from 1 to 9\n"
           "orlimo: HOME/config/Orlimo/Orlimo.conf line 5: FreshProblems does not take 'maybe': "
           "it takes true or false, in any case\n"
           "orlimo: HOME/config/Orlimo/Orlimo.conf line 6: Record does not take 'relative.csv': "
           "it takes the absolute path of a file, %u standing for the login name\n"
           "orlimo: HOME/xdg/Orlimo/Orlimo.conf line 2: SecondDigits does not take '0': it takes "
           "a count from 1 to 9\n";
    QTest::newRow("a record that cannot be written is told once")
        << QStringList{"--record=HOME/absent/lab.csv", "--operation=times"} << QByteArray()
        << QByteArray() << QString()
        << "orlimo: cannot record to HOME/absent/lab.csv: its folder does not exist\n";
}

void TestCommandLine::startsWithTheLab() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, labWide);
    QFETCH(QString, record);
    QFETCH(QString, err);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QDir folder(home.path());
    QVERIFY(folder.mkpath(QStringLiteral("config/Orlimo")) &&
            folder.mkpath(QStringLiteral("xdg/Orlimo")));
    QVERIFY(folder.mkpath(QStringLiteral("runtime")) && folder.mkpath(QStringLiteral("lab")));
    QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const auto placed = [&](QString text) {
        return text.replace(QStringLiteral("HOME"), home.path());
    };
    for (auto [contents, file] : {std::pair{user, "config/Orlimo/Orlimo.conf"},
                                  std::pair{labWide, "xdg/Orlimo/Orlimo.conf"}}) {
        QFile settings(folder.filePath(QLatin1StringView(file)));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(placed(QString::fromUtf8(contents)).toUtf8());
    }
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    QVERIFY(id.waitForFinished(10000));
    const QString account = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();

    QProcess process;
    QProcessEnvironment environment = environmentWith(
        {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
         QStringLiteral("XDG_CONFIG_DIRS=") + folder.filePath(QStringLiteral("xdg"))},
        home.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    QStringList placedArguments;
    for (const QString& argument : arguments) {
        placedArguments << placed(argument);
    }
    process.start(QStringLiteral(ORLIMO_BINARY), placedArguments);
    QVERIFY(process.waitForStarted(10000));
    QVERIFY2(waitForStart(process), "the program was still starting");
    const bool ended = process.state() == QProcess::NotRunning;
    if (!ended) {
        process.kill();
        QVERIFY(process.waitForFinished(10000));
    }
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(!ended, qPrintable(said));
    // The offscreen platform has warnings of its own; what Orlimo says starts with its name.
    QStringList ours = said.split(u'\n').filter(QRegularExpression(QStringLiteral("^orlimo: ")));
    QCOMPARE(ours, placed(err).split(u'\n', Qt::SkipEmptyParts));
    if (!record.isEmpty()) {
        QFile file(placed(record).replace(QStringLiteral("USER"), account));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QCOMPARE(file.readAll(),
                 QByteArray("time,user,language,operation,first,second,answer,correct,right,"
                            "seconds\n"));
    }
    // Nothing is made of a relative path from a file, nor anywhere else in the home folder.
    QVERIFY(!folder.exists(QStringLiteral("relative.csv")));
}

void TestCommandLine::checksTheLab_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("user");    // the user's settings file
    QTest::addColumn<QByteArray>("labWide"); // the lab-wide one, or FOLDER for a folder there
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // all of standard output; HOME for the test's home
    QTest::addColumn<QString>("err"); // all of standard error

    const QString files = QStringLiteral("user file: HOME/config/Orlimo/Orlimo.conf%1\n"
                                         "lab file: HOME/xdg/Orlimo/Orlimo.conf%2\n");
    const QString notThere = QStringLiteral(" (not there)");
    const QString defaults =
        QStringLiteral("Language=English            default\n"
                       "Operation=+                 default\n"
                       "FirstDigits=1               default\n"
                       "SecondDigits=1              default\n"
                       "FreshProblems=false         default\n"
                       "Record=                     default: nothing is recorded\n"
                       "Keypad=false                default\n"
                       "Practice=Random             default\n"
                       "FluencySeconds=6            default\n"
                       "Tables=0,1,2,3,4,5,6,7,8,9  default\n"
                       "Roster=                     default: no class list, the drill starts at "
                       "once\n");
    QTest::newRow("nothing set: the start's own")
        << QStringList{} << QByteArray() << QByteArray() << 0
        << files.arg(notThere, notThere) + defaults << "";
    QTest::newRow("from every place")
        << QStringList{"--digits=3,2", "--keypad", "--practice=facts"}
        << QByteArray("[Lab]\nLanguage=mr\nFreshProblems=TRUE\nTables=5, 2\n")
        << QByteArray("# the lab's\n[Lab]\nLanguage=Hindi\nOperation=minus\nFirstDigits=4\n"
                      "Record=/srv/orlimo/records/%u.csv\nFluencySeconds=3\n")
        << 0
        << files.arg(QString(), QString()) +
               "Language=Marathi                   user file HOME/config/Orlimo/Orlimo.conf, "
               "line 2\n"
               "Operation=-                        lab file HOME/xdg/Orlimo/Orlimo.conf, line 4\n"
               "FirstDigits=3                      command line (--digits)\n"
               "SecondDigits=2                     command line (--digits)\n"
               "FreshProblems=true                 user file HOME/config/Orlimo/Orlimo.conf, "
               "line 3\n"
               "Record=/srv/orlimo/records/%u.csv  lab file HOME/xdg/Orlimo/Orlimo.conf, line 6\n"
               "Keypad=true                        command line (--keypad)\n"
               "Practice=Facts                     command line (--practice)\n"
               "FluencySeconds=3                   lab file HOME/xdg/Orlimo/Orlimo.conf, line 7\n"
               "Tables=2,5                         user file HOME/config/Orlimo/Orlimo.conf, "
               "line 4\n"
               "Roster=                            default: no class list, the drill starts at "
               "once\n"
        << "";
    // The lab-wide file's mistakes that used to fall back to the start's own without a word.
    QTest::newRow("every mistake named, with its file and line")
        << QStringList{} << QByteArray("[Lab]\nlanguage=hi\nKeypad=true\nKeypad=on\n")
        << QByteArray("[Lab]\nLanguage=Panjabi\nOperation=\xc3\x97\nFirstDigits=12\n"
                      "FreshProblems=yes\nKeypad=1\nKeypda=true\n"
                      "Record=/srv/orlimo/records/%u\\0.csv\n[lab]\nSecondDigits=2\n")
        << 2 << files.arg(QString(), QString()) + defaults
        << QString::fromUtf8(
               "orlimo: HOME/config/Orlimo/Orlimo.conf line 2: 'language' is no key of [Lab]: "
               "the key is written Language\n"
               "orlimo: HOME/config/Orlimo/Orlimo.conf line 3: Keypad is given again on line 4, "
               "which counts instead of this one\n"
               "orlimo: HOME/config/Orlimo/Orlimo.conf line 4: Keypad does not take 'on': it "
               "takes true or false, in any case\n"
               "orlimo: HOME/xdg/Orlimo/Orlimo.conf line 2: Language does not take 'Panjabi': it "
               "takes English (en), Hindi (hi), Marathi (mr), Gujarati (Gujrati, gu), Gurmukhi "
               "(Punjabi, pa), in any case\n"
               "orlimo: HOME/xdg/Orlimo/Orlimo.conf line 3: Operation does not take '\xc3\x97': it "
               "takes + (plus), - (minus), x (times), / (divide)\n"
               "orlimo: HOME/xdg/Orlimo/Orlimo.conf line 4: FirstDigits does not take '12': it "
               "takes a count from 1 to 9\n"
               "orlimo: HOME/xdg/Orlimo/Orlimo.conf line 5: FreshProblems does not take 'yes': it "
               "takes true or false, in any case\n"
               "orlimo: HOME/xdg/Orlimo/Orlimo.conf line 6: Keypad does not take '1': it takes "
               "true or false, in any case\n"
               "orlimo: HOME/xdg/Orlimo/Orlimo.conf line 7: 'Keypda' is no key of [Lab]: the keys "
               "are Language, Operation, FirstDigits, SecondDigits, FreshProblems, Record, "
               "Keypad, Practice, FluencySeconds, Tables and Roster\n"
               "orlimo: HOME/xdg/Orlimo/Orlimo.conf line 8: Record does not take "
               "'/srv/orlimo/records/%u\\u{0000}.csv': a NUL character would cut it short\n"
               "orlimo: HOME/xdg/Orlimo/Orlimo.conf line 9: [lab] is not read: the lab's section "
               "is [Lab]\n");
    QTest::newRow("a lab-wide file that is not read")
        << QStringList{} << QByteArray() << QByteArray("FOLDER") << 2
        << files.arg(notThere, QString()) + defaults
        << "orlimo: HOME/xdg/Orlimo/Orlimo.conf: not read: it is no regular file of this user's "
           "(or, for the lab-wide file, root's), or it is in a folder that others may write "
           "into\n";
    // The class list is read as a start reads it: one that cannot be used is a mistake.
    QTest::newRow("a class list that is not there")
        << QStringList{"--roster=/nonexistent/orlimo/4b.txt"} << QByteArray() << QByteArray() << 2
        << files.arg(notThere, notThere) +
               "Language=English                   default\n"
               "Operation=+                        default\n"
               "FirstDigits=1                      default\n"
               "SecondDigits=1                     default\n"
               "FreshProblems=false                default\n"
               "Record=                            default: nothing is recorded\n"
               "Keypad=false                       default\n"
               "Practice=Random                    default\n"
               "FluencySeconds=6                   default\n"
               "Tables=0,1,2,3,4,5,6,7,8,9         default\n"
               "Roster=/nonexistent/orlimo/4b.txt  command line (--roster)\n"
        << "orlimo: /nonexistent/orlimo/4b.txt: the class list cannot be used: it does not "
           "exist\n";
    QTest::newRow("with an option the check does not take")
        << QStringList{"-platform", "offscreen"} << QByteArray() << QByteArray() << 2 << ""
        << "orlimo: Unknown option 'platform'. Try 'orlimo --help'.\n";
}

// What a teacher setting up a lab runs to see what each start will be: no display needed.
void TestCommandLine::checksTheLab() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, labWide);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const QDir home(m_home.path());
    const QString userFile = home.filePath(QStringLiteral("config/Orlimo/Orlimo.conf"));
    const QString labFile = home.filePath(QStringLiteral("xdg/Orlimo/Orlimo.conf"));
    QVERIFY(home.mkpath(QStringLiteral("config/Orlimo")) &&
            home.mkpath(QStringLiteral("xdg/Orlimo")));
    QFile::remove(userFile);
    QFile::remove(labFile);
    QDir().rmdir(labFile);
    for (auto [contents, path] : {std::pair{user, userFile}, std::pair{labWide, labFile}}) {
        if (contents == "FOLDER") {
            QVERIFY(QDir().mkdir(path));
        } else if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
    }
    const Run result =
        run(QStringList{QStringLiteral("--check-lab")} + arguments,
            {QStringLiteral("XDG_CONFIG_DIRS=") + home.filePath(QStringLiteral("xdg"))});
    const auto placed = [&](QString text) {
        return text.replace(QStringLiteral("HOME"), m_home.path());
    };
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(result.err, placed(err));
    QCOMPARE(result.out, placed(out));
    QCOMPARE(result.exitCode, status);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
