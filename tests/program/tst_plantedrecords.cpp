// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's report over a class's records folder, run as the built program on real files:
// whatever a child plants among the records (a FIFO, links to a device and to other files, a
// folder, a file the teacher cannot read, a line of a gibibyte, a hole of one, an empty file,
// a hard link, a classmate's record forged), the report prints the rest of the class's figures
// exactly, names each planted thing in one line of its own and exits with status 2, in bounded
// time and memory. With root, the planting is done by another account (uid 65534) and the
// report is run as a teacher of the records' group, as the README's lab recipe has it; without,
// the user plants and reads alike, and what needs another account is skipped. Also: the
// fallback records found beside the files given, and paths taken as the bytes they are.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The accounts of the class: uids without names, which the report shows as numbers.
constexpr uid_t teacher = 61000;
constexpr gid_t teachers = 61100;
constexpr uid_t child1 = 61001;
constexpr uid_t child2 = 61002;
constexpr uid_t child3 = 61003;
// The child who plants: "nobody", a name the system has.
constexpr uid_t planter = 65534;

// A run is a hang long before this; the figures of a normal run are the benchmark's.
constexpr auto hangBound = 30s;
// What a report of any files may take: it streams, whatever their size.
constexpr long memoryBoundKb = 64 * 1024;

const QByteArray header =
    "time,user,language,operation,first,second,answer,correct,right,seconds\n";

QByteArray line(const char* user, const char* operation, const char* right, const char* seconds) {
    return "2026-03-14T09:00:05+05:30," + QByteArray(user) + ",Hindi," + operation + ",3,4,7,7," +
           right + ',' + seconds + '\n';
}

// The class's honest records, by file name, and what each child's own is made of.
struct Record {
    const char* name;
    uid_t owner;
    QByteArray text;
};

std::vector<Record> honestClass() {
    return {
        {"61001.csv", child1,
         header + line("61001", "+", "1", "4.0") + line("61001", "+", "1", "2.0") +
             line("61001", "x", "0", "10.5")},
        // A Check cut short by a run that was stopped, the next one glued on: that line is
        // passed over, the next read.
        {"61002.csv", child2,
         header + line("61002", "-", "1", "6.1") + line("61002", "/", "1", "9.9").chopped(6) +
             line("61002", "/", "1", "9.9") + line("61002", "/", "1", "3.0")},
        // child3's record is kept in a fallback, its name having been taken.
        {"61003.00c0ffee00c0ffee.csv", child3,
         header + line("61003", "+", "1", "1.0") + line("61003", "+", "0", "3.0")},
        {"nobody.csv", planter, header + line("nobody", "x", "1", "2.0")},
    };
}

// The figures of the class above, whatever is planted beside it.
const QString classTable =
    QStringLiteral("learner  operation  problems  right  % right  median seconds\n"
                   "61001    +                 2      2   100.00             3.0\n"
                   "61001    x                 1      0     0.00            10.5\n"
                   "61002    -                 1      1   100.00             6.1\n"
                   "61002    /                 1      1   100.00             3.0\n"
                   "61003    +                 2      1    50.00             2.0\n"
                   "nobody   x                 1      1   100.00             2.0\n");

// What a child plants, as shell commands run in the records folder, and the words that name it
// on standard error.
struct Planted {
    const char* name;
    const char* commands;
    const char* told;
    bool needsAnotherAccount;
};

const std::vector<Planted> plantings{
    {"a FIFO", "mkfifo fifo.csv", "records/fifo.csv: it is not a regular file", false},
    {"a link to /dev/zero", "ln -s /dev/zero zero.csv", "records/zero.csv: it is a symbolic link",
     false},
    {"a link to another readable file", "ln -s /etc/passwd passwd.csv",
     "records/passwd.csv: it is a symbolic link", false},
    {"a link to a classmate's record", "ln -s 61001.csv copy.csv",
     "records/copy.csv: it is a symbolic link", false},
    {"a folder", "mkdir folder.csv", "records/folder.csv: it is a folder", false},
    {"an unreadable file", "printf 'x' > secret.csv && chmod 000 secret.csv",
     "cannot read records/secret.csv: Permission denied", false},
    {"a line of a gibibyte",
     "{ printf 'time,user,language,operation,first,second,answer,correct,right,seconds\\n';"
     " head -c 1073741824 /dev/zero | tr '\\0' 9; } > long.csv",
     "records/long.csv: line 2 is skipped: it is longer than a line of a record can be", false},
    {"a hole of a gibibyte",
     "printf 'time,user,language,operation,first,second,answer,correct,right,seconds\\n' "
     "> hole.csv && truncate -s 1G hole.csv",
     "records/hole.csv: line 2 holds a NUL byte", false},
    {"an empty file", ": > empty.csv", "records/empty.csv is not an Orlimo record: it is empty",
     false},
    {"a hard link", "ln nobody.csv nobody2.csv",
     "records/nobody2.csv is the same file as records/nobody.csv", false},
    {"a classmate's record forged",
     "printf 'time,user,language,operation,first,second,answer,correct,right,seconds\\n"
     "2026-03-14T09:00:05+05:30,61003,Hindi,+,3,4,7,7,1,0.5\\n"
     "2026-03-14T09:00:09+05:30,61003,Hindi,x,3,4,12,12,1,0.7\\n' > 61003.csv",
     "records/61003.csv belongs to nobody, but 2 of its lines, from line 2 on, are for "
     "\"61003\": they are not counted",
     true},
    {"a look-alike name",
     "printf 'time,user,language,operation,first,second,answer,correct,right,seconds\\n"
     "2026-03-14T09:00:05+05:30,61001\\342\\200\\213,Hindi,+,3,4,7,7,1,0.5\\n' > 61001x.csv",
     "records/61001x.csv belongs to nobody, but its line 2 is for \"61001\\u{200b}\": it is "
     "not counted",
     true},
};

struct Ran {
    int status = -1; // the exit status, or -1 when it did not exit
    QByteArray out;
    QByteArray err;
    long maxRssKb = 0;
    std::chrono::duration<double> took{};
};

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isRoot() {
    return ::geteuid() == 0;
}

// Removes the tree by its names' own bytes, which the toolkit's removal would not all find;
// what cannot be removed is left, and the walk goes on.
void removeTree(const QByteArray& path) {
    const auto removeOne = [](const char* name, const struct stat*, int, FTW*) {
        std::remove(name);
        return 0;
    };
    ::nftw(path.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

class TestPlantedRecords : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() {
        removeTree(QFile::encodeName(m_dir.path()));
        m_holder.reset();
    }
    void planted_data();
    void planted();
    void fallbacksBesideTheFilesGiven();
    void folderThatCannotBeListed();
    void pathsAsTheirBytes();

private:
    QString records() const { return m_dir.path() + QStringLiteral("/records"); }
    void layOutClass(bool asTheirOwners);
    // Runs the commands in the records folder, as the planting child where there is one.
    bool plant(const char* commands, bool byAnotherAccount);
    // Runs the program on the files in its working folder (the test's), as the teacher when
    // asked; its exit status, output, peak memory and time.
    Ran run(const QList<QByteArray>& arguments, bool asTeacher);
    // The records folder's names, as the shell's "records/*" gives them.
    QList<QByteArray> everyRecord() const;

    std::unique_ptr<QTemporaryDir> m_holder;
    QDir m_dir;
};

void TestPlantedRecords::init() {
    m_holder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_holder->isValid());
    m_dir = QDir(m_holder->path());
    // Others, the teacher among them, pass through to the records folder.
    QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0);
    QVERIFY(m_dir.mkdir(QStringLiteral("records")));
}

void TestPlantedRecords::layOutClass(bool asTheirOwners) {
    const QByteArray folder = QFile::encodeName(records());
    if (asTheirOwners) {
        // As the README's lab recipe makes it: anyone may make a file, none may remove
        // another's, and new files belong to the teachers' group.
        QVERIFY(::chown(folder.constData(), 0, teachers) == 0);
        QVERIFY(::chmod(folder.constData(), 03773) == 0);
    }
    for (const Record& record : honestClass()) {
        const QByteArray path = folder + '/' + record.name;
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(record.text), record.text.size());
        file.close();
        if (asTheirOwners) {
            QVERIFY(::chown(path.constData(), record.owner, teachers) == 0);
            QVERIFY(::chmod(path.constData(), 0640) == 0);
        }
    }
}

bool TestPlantedRecords::plant(const char* commands, bool byAnotherAccount) {
    QList<QByteArray> arguments{"/bin/sh", "-ec", commands};
    if (byAnotherAccount) {
        arguments = QList<QByteArray>{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                      "--clear-groups", "--"} +
                    arguments;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(QFile::encodeName(records()).constData()) != 0) {
            ::_exit(126);
        }
        std::vector<char*> argv;
        for (const QByteArray& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.constData()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

Ran TestPlantedRecords::run(const QList<QByteArray>& arguments, bool asTeacher) {
    QList<QByteArray> argv{ORLIMO_BINARY};
    if (asTeacher) {
        argv =
            QList<QByteArray>{"/usr/bin/setpriv", "--reuid=" + QByteArray::number(teacher),
                              "--regid=" + QByteArray::number(teachers), "--clear-groups", "--"} +
            argv;
    }
    argv += arguments;
    const QByteArray outPath = QFile::encodeName(m_dir.filePath(QStringLiteral("out")));
    const QByteArray errPath = QFile::encodeName(m_dir.filePath(QStringLiteral("err")));
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(QFile::encodeName(m_dir.path()).constData()) != 0) {
            ::_exit(126);
        }
        std::vector<char*> pointers;
        for (const QByteArray& argument : argv) {
            pointers.push_back(const_cast<char*>(argument.constData()));
        }
        pointers.push_back(nullptr);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    Ran ran;
    if (child < 0) {
        return ran;
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t ended = ::wait4(child, &status, WNOHANG, &usage);
        if (ended == child) {
            break;
        }
        if (ended < 0 && errno != EINTR) {
            return ran;
        }
        if (std::chrono::steady_clock::now() - started > hangBound) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            qWarning("the report did not end within %lld s", (long long)hangBound.count());
            return ran;
        }
        std::this_thread::sleep_for(2ms);
    }
    ran.took = std::chrono::steady_clock::now() - started;
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.maxRssKb = usage.ru_maxrss;
    ran.out = contentsOf(QFile::decodeName(outPath));
    ran.err = contentsOf(QFile::decodeName(errPath));
    return ran;
}

QList<QByteArray> TestPlantedRecords::everyRecord() const {
    QList<QByteArray> names;
    for (const QString& name : QDir(records()).entryList(
             QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        names << "records/" + QFile::encodeName(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One planted thing at a time, and all of them at once.
void TestPlantedRecords::planted_data() {
    QTest::addColumn<QList<int>>("items");
    QList<int> all;
    for (int item = 0; item < int(plantings.size()); ++item) {
        QTest::newRow(plantings[std::size_t(item)].name) << QList<int>{item};
        all << item;
    }
    QTest::newRow("all of them") << all;
}

void TestPlantedRecords::planted() {
    QFETCH(QList<int>, items);
    const bool asOthers = isRoot();
    layOutClass(asOthers);
    QStringList told{
        QStringLiteral("records/61002.csv: line 3 is skipped: it has 18 fields, not 10 or 11")};
    for (const int item : items) {
        const Planted& thing = plantings[std::size_t(item)];
        if (thing.needsAnotherAccount && !asOthers) {
            if (items.size() == 1) {
                QSKIP("planting as another account (uid 65534) needs root");
            }
            continue;
        }
        QVERIFY2(plant(thing.commands, asOthers), thing.name);
        told << QString::fromUtf8(thing.told);
    }
    const Ran ran = run(QList<QByteArray>{"--report"} + everyRecord(), asOthers);
    QCOMPARE(ran.status, 2);
    QCOMPARE(QString::fromUtf8(ran.out), classTable);
    const QStringList lines = QString::fromUtf8(ran.err).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), told.size());
    for (const QString& words : told) {
        QVERIFY2(ran.err.contains(words.toUtf8()), qPrintable(words + u'\n' + ran.err));
    }
    for (const QString& each : lines) {
        QVERIFY2(each.startsWith(u"orlimo: "), qPrintable(each));
    }
    QVERIFY2(ran.maxRssKb < memoryBoundKb,
             qPrintable(QStringLiteral("peak memory %1 kB").arg(ran.maxRssKb)));
    qInfo("%s: %.3f s, peak memory %ld kB", asOthers ? "as the teacher" : "as the user",
          ran.took.count(), ran.maxRssKb);
}

// A record whose own name was taken is kept beside it, under a name with a random part: the
// report given the taken name finds it, and given both (as "records/*" gives them) reads it
// once and says nothing of it.
void TestPlantedRecords::fallbacksBesideTheFilesGiven() {
    layOutClass(false);
    QVERIFY(plant("mkfifo 61003.csv && printf 'x' > 61003.0123456789abcdeg.csv && "
                  "printf 'x' > 61003.0123456789ABCDEF.csv && printf 'x' > 61003.1234.csv && "
                  "cp 61001.csv 61004.txt.0123456789abcdef.csv",
                  false));
    // A record whose name does not end in ".csv" keeps all of it in front of the random part.
    const QList<QByteArray> named{"records/61001.csv", "records/61003.csv", "records/61004.txt"};
    const Ran given = run(QList<QByteArray>{"--report", "--sources"} + named, false);
    QCOMPARE(given.status, 2);
    QCOMPARE(QString::fromUtf8(given.out),
             QStringLiteral("learner  operation  problems  file\n"
                            "61001    +                 2  records/61001.csv\n"
                            "61001    +                 2  records/61004.txt.0123456789abcdef.csv\n"
                            "61001    x                 1  records/61001.csv\n"
                            "61001    x                 1  records/61004.txt.0123456789abcdef.csv\n"
                            "61003    +                 2  records/61003.00c0ffee00c0ffee.csv\n"));
    // The FIFO and the record not there are named; the names that only look like a
    // fallback's are no fallbacks.
    QCOMPARE(QString::fromUtf8(given.err),
             QStringLiteral("orlimo: cannot read records/61003.csv: it is not a regular file, "
                            "but a FIFO, a device or a socket\n"
                            "orlimo: cannot read records/61004.txt: it does not exist\n"));

    QVERIFY(::unlink(QFile::encodeName(records() + QStringLiteral("/61003.csv")).constData()) == 0);
    const QList<QByteArray> both{"records/61003.00c0ffee00c0ffee.csv", "records/61003.csv"};
    const Ran all = run(QList<QByteArray>{"--report"} + both, false);
    QCOMPARE(all.err, QByteArray("orlimo: cannot read records/61003.csv: it does not exist\n"));
    QVERIFY(all.out.contains("61003    +                 2      1    50.00             2.0\n"));
}

// A folder the teacher may pass through but not list: its files are read, and the fallbacks
// that could not be looked for are told.
void TestPlantedRecords::folderThatCannotBeListed() {
    layOutClass(false);
    const QByteArray folder = QFile::encodeName(records());
    QVERIFY(::chmod(folder.constData(), 0311) == 0);
    const Ran ran = run({"--report", "records/61001.csv"}, isRoot());
    QVERIFY(::chmod(folder.constData(), 0755) == 0);
    QCOMPARE(ran.status, 2);
    QVERIFY(ran.out.contains("61001    x                 1      0     0.00            10.5\n"));
    QCOMPARE(ran.err, QByteArray("orlimo: cannot look for the fallback records in records: "
                                 "Permission denied\n"));
}

// Names that are not UTF-8 are other names than their look-alikes: each file is read once,
// and named by its own bytes.
void TestPlantedRecords::pathsAsTheirBytes() {
    QVERIFY(plant("printf 'time,user,language,operation,first,second,answer,correct,right,seconds"
                  "\\n2026-03-14T09:00:05+05:30,asha,Hindi,+,3,4,7,7,1,4.0\\n' > \"$(printf "
                  "'\\377.csv')\" && printf 'time,user,language,operation,first,second,answer,"
                  "correct,right,seconds\\n2026-03-14T09:00:05+05:30,ravi,Hindi,+,3,4,7,7,1,4.0"
                  "\\n' > \"$(printf '\\357\\277\\275.csv')\"",
                  false));
    const Ran ran =
        run({"--report", "--sources", "records/\xff.csv", "records/\xef\xbf\xbd.csv"}, false);
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QByteArray());
    QCOMPARE(QString::fromUtf8(ran.out),
             QString::fromUtf8("learner  operation  problems  file\n"
                               "asha     +                 1  records/\\xff.csv\n"
                               "ravi     +                 1  records/\xef\xbf\xbd.csv\n"));
    const Ran nameless = run({"--report", "records/\xfe.csv"}, false);
    QCOMPARE(nameless.err,
             QByteArray("orlimo: cannot read records/\\xfe.csv: it does not exist\n"));
}

QTEST_APPLESS_MAIN(TestPlantedRecords)
#include "tst_plantedrecords.moc"
