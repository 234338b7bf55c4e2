// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the record: each line's fields, quoting and spreadsheet-safe answers, the time with
// its offset and the seconds; the file's header and mode, appending across starts without
// truncating, whole rows whatever an earlier run left; a name taken (any link, a folder, a
// FIFO, a device, a classmate's file) kept beside in a fallback, and what cannot be kept at all;
// the session's timing, its account and what it tells; and two programs appending 1,000 lines
// each to one file, and a full disk, in processes of their own.
#include "account.h"
#include "appender.h"
#include "classmate.h"
#include "clock.h"
#include "csv.h"
#include "fallbackname.h"
#include "filecontents.h"
#include "keptlog.h"
#include "numbertext.h"
#include "recordfile.h"
#include "recordline.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using testsupport::contentsOf;
using testsupport::writeFile;

namespace {

// A clock the test sets: the time of day and the steady milliseconds.
class TestClock : public lab::Clock {
public:
    QDateTime now() const override { return time; }
    std::int64_t steadyMilliseconds() const override { return milliseconds; }

    QDateTime time{QDate(2026, 3, 14), QTime(9, 5, 2), QTimeZone(5 * 3600 + 1800)};
    std::int64_t milliseconds = 1'000'000;
};

lab::CheckedProblem problem(const QString& answer, bool right = true) {
    return {QStringLiteral("Gujrati"),
            QStringLiteral("Divide"),
            10,
            3,
            platform::ExactNumber::fromHundredths(333),
            answer,
            right};
}

const QByteArray header =
    "time,user,language,operation,first,second,answer,correct,right,seconds\n";
// A line as the window writes it.
const QByteArray recordedLine = "2026-03-14T09:05:02+05:30,asha,Hindi,+,37,5,42,42,1,4.0\n";

// Appends as the first Check of a start does: what went wrong, or nothing.
std::optional<QString> appended(const QString& path, QByteArrayView lines) {
    return lab::RecordFile(path).append(lines).fault;
}

mode_t modeOf(const QString& path) {
    struct stat seen {};
    return ::lstat(QFile::encodeName(path).constData(), &seen) == 0 ? seen.st_mode & 07777 : 0;
}

uid_t ownerOf(const QString& path) {
    struct stat seen {};
    return ::lstat(QFile::encodeName(path).constData(), &seen) == 0 ? seen.st_uid : uid_t(-1);
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT

private slots:
    void init();
    void line_data();
    void line();
    void answerAsTyped_data();
    void answerAsTyped();
    void time_data();
    void time();
    void seconds_data();
    void seconds();
    void fallbackName_data();
    void fallbackName();
    void fallbackNameMatched_data();
    void fallbackNameMatched();
    void headerOnNewOrEmptyFile();
    void newRecordIsGroupReadable_data();
    void newRecordIsGroupReadable();
    void appendedAcrossStarts();
    void takenNameKeptBeside_data();
    void takenNameKeptBeside();
    void notKept_data();
    void notKept();
    void wholeRowsBeforeAppending_data();
    void wholeRowsBeforeAppending();
    void wholeRowsAcrossChecks();
    void lockedFileIsOnlyEnded();
    void sessionTimesEachProblem();
    void sessionNamesTheAccount();
    void freshProblemsAreSeededFromEntropy();
    void accountIsWhatIdPrints();
    void localTimeWithItsOffset_data();
    void localTimeWithItsOffset();
    void twoProgramsNeverBreakALine();
    void refusalIsToldOnce();
    void sessionTellsOnce_data();
    void sessionTellsOnce();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecord::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRecord::line_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QByteArray>("expected"); // from the language on, less the seconds

    QTest::newRow("a sum, right") << "English"
                                  << "Add" << 37.0 << 5 << "42" << true
                                  << QByteArray("English,+,37,5,42,42,1");
    QTest::newRow("Gujrati is written Gujarati, a rounded quotient")
        << "Gujrati"
        << "Divide" << 10.0 << 3 << "3.33" << false << QByteArray("Gujarati,/,10,3,42,3.33,0");
    QTest::newRow("Gurmukhi, a negative difference")
        << "Gurmukhi"
        << "Subtract" << 3.0 << 8 << "-5" << true << QByteArray("Gurmukhi,-,3,8,42,-5,1");
    QTest::newRow("nine digits times nine, every digit of the product")
        << "Marathi"
        << "Multiply" << 999999999.0 << 999999999 << "999999998000000001" << false
        << QByteArray("Marathi,x,999999999,999999999,42,999999998000000001,0");
    QTest::newRow("Hindi, 0 ÷ 7") << "Hindi"
                                  << "Divide" << 0.0 << 7 << "0" << true
                                  << QByteArray("Hindi,/,0,7,42,0,1");
}

void TestRecord::line() {
    QFETCH(QString, language);
    QFETCH(QString, operation);
    QFETCH(double, first);
    QFETCH(int, second);
    QFETCH(QString, correct);
    QFETCH(bool, right);
    QFETCH(QByteArray, expected);
    TestClock clock;
    lab::Session session({.record = path(QStringLiteral("%u.csv"))}, clock, QStringLiteral("asha"));
    clock.milliseconds += 3240;
    session.checked({language, operation, first, static_cast<std::int32_t>(second),
                     platform::readLeadingNumber(correct), QStringLiteral("42"), right});
    QCOMPARE(contentsOf(path(QStringLiteral("asha.csv"))),
             header + "2026-03-14T09:05:02+05:30,asha," + expected + ",3.2\n");
}

// What the learner typed goes into the record as typed, quoted where CSV needs it; what a
// spreadsheet would run as a formula gets an apostrophe in front, signed numbers do not.
void TestRecord::answerAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("field");
    const struct {
        const char* name;
        const char* typed;
        const char* field;
    } rows[]{
        {"digits", "42", "42"},
        {"empty", "", ""},
        {"a line break kept inside quotes", "12\n", "\"12\n\""},
        {"lines", "1\n2\r\n3", "\"1\n2\r\n3\""},
        {"a comma", "4,2", "\"4,2\""},
        {"a semicolon, which a spreadsheet may split at", "1;2", "\"1;2\""},
        {"a tab, likewise", "1\t2", "\"1\t2\""},
        {"quotes doubled", "4\"2\"", "\"4\"\"2\"\"\""},
        {"Devanagari digits", "\xe0\xa5\xaa\xe0\xa5\xa8", "\xe0\xa5\xaa\xe0\xa5\xa8"},
        {"a negative answer", "-5", "-5"},
        {"a signed answer with a line break", "+5\n", "\"+5\n\""},
        {"a negative decimal", "-3.33", "-3.33"},
        {"a formula", "=1+1", "'=1+1"},
        {"a formula after spaces", "  =1+1", "'  =1+1"},
        {"a formula with quotes and commas", "=HYPERLINK(\"http://x\",\"y\")",
         "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"plus then a formula", "+1+cmd|' /C calc'!A0", "'+1+cmd|' /C calc'!A0"},
        {"minus then a sum", "-2+3", "'-2+3"},
        {"a lone minus", "-", "'-"},
        {"at", "@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"a tab first", "\t=1", "\"'\t=1\""},
        {"a carriage return first", "\r=1", "\"'\r=1\""},
        {"full-width equals",
         "\xef\xbc\x9d"
         "1+1",
         "'\xef\xbc\x9d"
         "1+1"},
        {"equals later is no formula", "12=12", "12=12"},
        {"letters", "twelve", "twelve"},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.name) << QString::fromUtf8(row.typed) << QByteArray(row.field);
    }
}

void TestRecord::answerAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, field);
    lab::RecordEntry entry;
    entry.checkedAt = TestClock().time;
    entry.user = QStringLiteral("asha");
    entry.answer = typed;
    QCOMPARE(lab::recordLine(entry), "2026-03-14T09:05:02+05:30,asha,,,,," + field + ",,0,0.0\n");
    // Read back as CSV, the field is the safe answer: as typed, or with its apostrophe.
    QString fault;
    const auto rows = lab::csvRows(lab::recordLine(entry), fault);
    QVERIFY2(rows && rows->size() == 1, qPrintable(fault));
    const QString back = rows->front().fields.at(6);
    QVERIFY(back == typed || back == u'\'' + typed);
}

void TestRecord::time_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");
    const QDate date(2026, 7, 1);
    QTest::newRow("India") << QDateTime(date, QTime(9, 5, 2), QTimeZone(19800))
                           << "2026-07-01T09:05:02+05:30";
    QTest::newRow("UTC") << QDateTime(date, QTime(23, 59, 59), QTimeZone::utc())
                         << "2026-07-01T23:59:59+00:00";
    QTest::newRow("Nepal") << QDateTime(date, QTime(0, 0), QTimeZone(20700))
                           << "2026-07-01T00:00:00+05:45";
    QTest::newRow("Newfoundland") << QDateTime(date, QTime(12, 0), QTimeZone(-(3 * 3600 + 1800)))
                                  << "2026-07-01T12:00:00-03:30";
    QTest::newRow("milliseconds dropped")
        << QDateTime(date, QTime(8, 0, 1, 999), QTimeZone(3600)) << "2026-07-01T08:00:01+01:00";
}

void TestRecord::time() {
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    QCOMPARE(lab::isoTime(time), expected);
}

void TestRecord::seconds_data() {
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << qint64{0} << "0.0";
    QTest::newRow("below a twentieth") << qint64{49} << "0.0";
    QTest::newRow("a twentieth rounds up") << qint64{50} << "0.1";
    QTest::newRow("2049 ms") << qint64{2049} << "2.0";
    QTest::newRow("2050 ms") << qint64{2050} << "2.1";
    QTest::newRow("a minute and more") << qint64{61'234} << "61.2";
    QTest::newRow("a school day") << qint64{8 * 3600'000} << "28800.0";
}

void TestRecord::seconds() {
    QFETCH(qint64, milliseconds);
    QFETCH(QString, expected);
    QCOMPARE(lab::secondsText(milliseconds), expected);
}

void TestRecord::fallbackName_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<quint64>("random");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("a record, its zeros kept")
        << QByteArray("asha.csv") << quint64{0x1f} << QByteArray("asha.000000000000001f.csv");
    QTest::newRow("every bit") << QByteArray("asha.csv") << ~quint64{0}
                               << QByteArray("asha.ffffffffffffffff.csv");
    QTest::newRow("another ending keeps the whole name")
        << QByteArray("asha.txt") << quint64{0x0123456789abcdef}
        << QByteArray("asha.txt.0123456789abcdef.csv");
    QTest::newRow("a name in bytes that are not UTF-8")
        << QByteArray("\xff.csv") << quint64{1} << QByteArray("\xff.0000000000000001.csv");
}

// The name of a record's fallback, which the report looks for beside the record.
void TestRecord::fallbackName() {
    QFETCH(QByteArray, record);
    QFETCH(quint64, random);
    QFETCH(QByteArray, expected);
    QCOMPARE(lab::fallbackRecordName(record, random), expected);
    QVERIFY(lab::isFallbackRecordName(expected, record));
}

void TestRecord::fallbackNameMatched_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("matched");
    const struct {
        const char* row;
        const char* name;
        const char* record;
        bool matched;
    } rows[]{
        {"a fallback", "asha.0123456789abcdef.csv", "asha.csv", true},
        {"of another ending", "asha.txt.0123456789abcdef.csv", "asha.txt", true},
        {"the record itself", "asha.csv", "asha.csv", false},
        {"another learner's", "ravi.0123456789abcdef.csv", "asha.csv", false},
        {"a name that ends the same", "masha.0123456789abcdef.csv", "asha.csv", false},
        {"upper-case digits", "asha.0123456789ABCDEF.csv", "asha.csv", false},
        {"15 digits", "asha.0123456789abcde.csv", "asha.csv", false},
        {"17 digits", "asha.0123456789abcdef0.csv", "asha.csv", false},
        {"not a digit", "asha.0123456789abcdeg.csv", "asha.csv", false},
        {"no dot", "asha0123456789abcdef.csv", "asha.csv", false},
        {"something after", "asha.0123456789abcdef.csv.bak", "asha.csv", false},
        {"a settings file's new file", "asha.csv.new-1f2e3d", "asha.csv", false},
        {"bytes, not their replacement", "\xef\xbf\xbd.0123456789abcdef.csv", "\xff.csv", false},
        {"the same bytes", "\xff.0123456789abcdef.csv", "\xff.csv", true},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.row) << QByteArray(row.name) << QByteArray(row.record) << row.matched;
    }
}

void TestRecord::fallbackNameMatched() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, record);
    QFETCH(bool, matched);
    QCOMPARE(lab::isFallbackRecordName(name, record), matched);
}

void TestRecord::headerOnNewOrEmptyFile() {
    const QString file = path(QStringLiteral("record.csv"));
    QCOMPARE(appended(file, "a\n"), std::nullopt);
    QCOMPARE(contentsOf(file), header + "a\n");
    QCOMPARE(appended(file, "b\n"), std::nullopt);
    QCOMPARE(appended(file, {}), std::nullopt);
    QCOMPARE(contentsOf(file), header + "a\nb\n");

    // An empty file, as a teacher leaves one to start afresh, gets its header again.
    writeFile(file, {});
    QCOMPARE(appended(file, {}), std::nullopt);
    QCOMPARE(contentsOf(file), header);

    // What a file holds already is kept, whatever it is: appended to, never truncated.
    writeFile(file, "kept\n");
    QCOMPARE(appended(file, "c\n"), std::nullopt);
    QCOMPARE(contentsOf(file), QByteArray("kept\nc\n"));
}

void TestRecord::newRecordIsGroupReadable_data() {
    QTest::addColumn<int>("umask");
    QTest::newRow("none") << 0;
    QTest::newRow("the usual 022") << 022;
    QTest::newRow("027") << 027;
    QTest::newRow("a login's 077") << 077;
    QTest::newRow("everything") << 0777;
}

// Made for its owner and group, exactly, whatever the umask takes away or leaves: a teacher in
// the file's group can always read it, and nobody else can.
void TestRecord::newRecordIsGroupReadable() {
    QFETCH(int, umask);
    const QString fresh = path(QStringLiteral("fresh.csv"));
    const mode_t before = ::umask(mode_t(umask));
    const std::optional<QString> fault = appended(fresh, "a\n");
    ::umask(before);
    QCOMPARE(fault, std::nullopt);
    QCOMPARE(modeOf(fresh), mode_t{0640});
    QCOMPARE(contentsOf(fresh), header + "a\n");
}

void TestRecord::appendedAcrossStarts() {
    TestClock clock;
    const QString file = path(QStringLiteral("asha.csv"));
    for (int start = 0; start < 3; ++start) {
        lab::Session session({.record = path(QStringLiteral("%u.csv"))}, clock,
                             QStringLiteral("asha"));
        session.checked(problem(QString::number(start)));
        session.problemShown();
        session.checked(problem(QString::number(start) + u'b', false));
    }
    QString fault;
    const auto rows = lab::csvRows(contentsOf(file), fault);
    QVERIFY2(rows, qPrintable(fault));
    QCOMPARE(rows->size(), std::size_t{7});
    QStringList answers;
    for (std::size_t row = 1; row < rows->size(); ++row) {
        answers << (*rows)[row].fields.at(6);
    }
    QCOMPARE(answers, QStringList({"0", "0b", "1", "1b", "2", "2b"}));
    QCOMPARE(contentsOf(file).count(header), 1);
}

void TestRecord::takenNameKeptBeside_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");
    QTest::newRow("a link to the user's own file") << "link to own file"
                                                   << "is a symbolic link";
    QTest::newRow("a link to nothing") << "dangling link"
                                       << "is a symbolic link";
    QTest::newRow("a link to a folder") << "link to folder"
                                        << "is a symbolic link";
    QTest::newRow("a folder") << "folder"
                              << "is a folder";
    QTest::newRow("a FIFO nobody reads") << "fifo"
                                         << "is not a regular file";
    QTest::newRow("a FIFO somebody reads") << "fifo with reader"
                                           << "is not a regular file";
    QTest::newRow("a device") << "device"
                              << "is not a regular file";
    QTest::newRow("a classmate's forged record") << "classmate's file"
                                                 << "belongs to another user";
    QTest::newRow("a classmate's FIFO") << "classmate's fifo"
                                        << "is not a regular file";
    QTest::newRow("a classmate's link to the learner's own file") << "classmate's link"
                                                                  << "is a symbolic link";
    QTest::newRow("a classmate's folder") << "classmate's folder"
                                          << "is a folder";
}

// Whatever stands at the record's name, put there by the learner or by a classmate before the
// learner first played, the lines are kept: in a file of the learner's own beside it, under a
// name nobody could make in advance, readable by the group, and never in or through what was
// planted.
void TestRecord::takenNameKeptBeside() {
    QFETCH(QString, kind);
    QFETCH(QString, words);
    const QString file = path(QStringLiteral("record.csv"));
    const QString own = path(QStringLiteral("own.csv"));
    writeFile(own, "mine\n");
    const QByteArray name = QFile::encodeName(file);
    int reader = -1;
    if (kind.startsWith(u"classmate's")) {
        if (!testsupport::canActAsClassmate()) {
            QSKIP("only root can act as a classmate's account");
        }
        // The class's shared folder: anyone may make a file in it, nobody remove another's.
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 01777), 0);
        const QString shell = QStringLiteral("/bin/sh");
        if (kind == u"classmate's file") {
            QVERIFY(testsupport::asClassmate(
                shell,
                {QStringLiteral("-c"), QStringLiteral("printf 'forged\\n' > \"$0\""), file}));
        } else if (kind == u"classmate's fifo") {
            QVERIFY(testsupport::asClassmate(QStringLiteral("mkfifo"), {file}));
        } else if (kind == u"classmate's link") {
            QVERIFY(
                testsupport::asClassmate(QStringLiteral("ln"), {QStringLiteral("-s"), own, file}));
        } else if (kind == u"classmate's folder") {
            QVERIFY(testsupport::asClassmate(QStringLiteral("mkdir"), {file}));
        }
        QCOMPARE(ownerOf(file), testsupport::classmateId);
    } else if (kind == u"link to own file") {
        QVERIFY(QFile::link(own, file));
    } else if (kind == u"dangling link") {
        QVERIFY(QFile::link(path(QStringLiteral("nowhere.csv")), file));
    } else if (kind == u"link to folder") {
        QVERIFY(QFile::link(m_dir->path(), file));
    } else if (kind == u"folder") {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("record.csv")));
    } else if (kind.startsWith(u"fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        if (kind == u"fifo with reader") {
            reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        }
    } else if (kind == u"device") {
        if (::geteuid() != 0) {
            QSKIP("only root can make a device");
        }
        QCOMPARE(::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)), 0); // a null device
    }

    const mode_t umaskBefore = ::umask(077);
    lab::RecordFile record(file);
    const lab::RecordOutcome first = record.append("line\n");
    const lab::RecordOutcome second = record.append("more\n");
    const QString firstFallback = record.keptIn();
    lab::RecordFile nextStart(file);
    const lab::RecordOutcome third = nextStart.append("next start\n");
    ::umask(umaskBefore);

    for (const lab::RecordOutcome* outcome : {&first, &second, &third}) {
        QVERIFY2(!outcome->fault, qPrintable(outcome->fault.value_or(QString())));
        QVERIFY2(outcome->taken && outcome->taken->contains(words),
                 qPrintable(outcome->taken.value_or(QStringLiteral("not taken"))));
    }
    // Kept in one file for the start, beside the record, made by the learner with the
    // record's mode whatever the umask; a new start makes a file of its own again.
    QVERIFY(firstFallback != file);
    QCOMPARE(QFileInfo(firstFallback).absolutePath(), m_dir->path());
    QVERIFY2(lab::isFallbackRecordName(QFile::encodeName(QFileInfo(firstFallback).fileName()),
                                       "record.csv"),
             qPrintable(firstFallback));
    QCOMPARE(contentsOf(firstFallback), header + "line\nmore\n");
    QCOMPARE(modeOf(firstFallback), mode_t{0640});
    QCOMPARE(ownerOf(firstFallback), ::geteuid());
    QVERIFY(nextStart.keptIn() != firstFallback);
    QCOMPARE(contentsOf(nextStart.keptIn()), header + "next start\n");

    // What was planted is as it was: nothing written into it or through it.
    if (reader >= 0) {
        char byte = 0;
        QVERIFY(::read(reader, &byte, 1) <= 0);
        ::close(reader);
    }
    QCOMPARE(contentsOf(own), QByteArray("mine\n"));
    if (kind == u"classmate's file") {
        QCOMPARE(contentsOf(file), QByteArray("forged\n"));
    }
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("nowhere.csv"))));
}

void TestRecord::notKept_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    QTest::newRow("a folder that does not exist") << "missing folder"
                                                  << "its folder does not exist";
    QTest::newRow("a file where its folder should be") << "file as folder"
                                                       << "its folder is not a folder";
    QTest::newRow("a folder the learner may not write into") << "closed folder"
                                                             << "Permission denied";
    QTest::newRow("the name taken, and no file may be made beside it")
        << "taken in a closed folder"
        << "it is not a regular file, and no file beside it could take the lines: "
           "Permission denied";
}

// Where nothing can be kept, the outcome says why, and nothing is made on the way.
void TestRecord::notKept() {
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    QString file = path(QStringLiteral("record.csv"));
    const QString closed = path(QStringLiteral("closed"));
    if (kind == u"missing folder") {
        file = path(QStringLiteral("absent/record.csv"));
    } else if (kind == u"file as folder") {
        writeFile(path(QStringLiteral("plain")), "a file\n");
        file = path(QStringLiteral("plain/record.csv"));
    } else {
        if (::geteuid() == 0) {
            QSKIP("root may write into any folder");
        }
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("closed")));
        file = closed + QStringLiteral("/record.csv");
        if (kind == u"taken in a closed folder") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
    }
    lab::RecordFile record(file);
    const lab::RecordOutcome outcome = record.append("line\n");
    if (QFileInfo::exists(closed)) {
        ::chmod(QFile::encodeName(closed).constData(), 0755);
    }
    QVERIFY2(outcome.fault && outcome.fault->contains(fault),
             qPrintable(outcome.fault.value_or(QStringLiteral("kept"))));
    QCOMPARE(record.keptIn(), QString());
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("absent"))));
    QCOMPARE(contentsOf(path(QStringLiteral("plain"))),
             kind == u"file as folder" ? QByteArray("a file\n") : QByteArray());
}

void TestRecord::wholeRowsBeforeAppending_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // once a line is appended
    const QByteArray line = recordedLine;
    const QByteArray other = "2026-03-14T09:06:00+05:30,asha,English,x,3,4,12,12,1,7.3\n";
    const QByteArray kept = header + other;
    QTest::newRow("an empty file") << QByteArray() << header + line;
    QTest::newRow("whole lines") << kept << kept + line;
    QTest::newRow("a whole line without its line feed") << kept.chopped(1) << kept + line;
    QTest::newRow("written by a spreadsheet, with CRLF")
        << QByteArray("time,user\r\na,b\r\n") << QByteArray("time,user\r\na,b\r\n") + line;
    // A line an earlier run left cut short, killed before it could take it back, goes.
    QTest::newRow("a line cut in its fields") << kept + other.first(40) << kept + line;
    QTest::newRow("a line cut in its seconds") << kept + other.chopped(2) << kept + line;
    QTest::newRow("a line cut in its time") << kept + "2026-03" << kept + line;
    QTest::newRow("a line cut in a quoted answer, at its line break")
        << kept + "2026-03-14T09:06:00+05:30,asha,English,x,3,4,\"12\n"
        << kept + line;
    QTest::newRow("a line cut in a quoted answer")
        << kept + "2026-03-14T09:06:00+05:30,asha,English,x,3,4,\"1,2" << kept + line;
    QTest::newRow("a header and a cut line") << header + "2026-03-14T09:0" << header + line;
    QTest::newRow("a cut line alone")
        << QByteArray("2026-03-14T09:06:00+05:30,as") << header + line;
    // What is not a line of the window's is never taken away: it is ended as a row of its
    // own, its quote closed, so it cannot take in the next line.
    QTest::newRow("another program's last line without its line feed")
        << kept + "a note" << kept + "a note\n" + line;
    QTest::newRow("a cut header") << QByteArray("time,user,lang") << "time,user,lang\n" + line;
    QTest::newRow("another program's open quote")
        << kept + "a note,\"still open" << kept + "a note,\"still open\"\n" + line;
    QTest::newRow("a row longer than any line of the window's")
        << kept + "2026-03-14T09:06:00+05:30,asha," + QByteArray(20'000, '4')
        << kept + "2026-03-14T09:06:00+05:30,asha," + QByteArray(20'000, '4') + '\n' + line;
    QTest::newRow("whole lines taken into an open quote by an older run")
        << kept + "2026-03-14T09:06:00+05:30,asha,English,x,3,4,\"12\n" + other
        << kept + "2026-03-14T09:06:00+05:30,asha,English,x,3,4,\"12\n" + other + "\"\n" + line;
    QTest::newRow("a line glued onto a cut one by an older run")
        << kept + other.first(50) + other << kept + other.first(50) + other + line;
    QTest::newRow("a stray quote in an earlier line")
        << kept + "2026-03-14T09:06:00+05:30,asha,English,x,3,4,1\"2,12,0,1.0\n" + other
        << kept + "2026-03-14T09:06:00+05:30,asha,English,x,3,4,1\"2,12,0,1.0\n" + other + line;
}

// One broken line never spoils the lines after it: the record first makes its file end where
// a row ends.
void TestRecord::wholeRowsBeforeAppending() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString file = path(QStringLiteral("record.csv"));
    writeFile(file, before);
    QCOMPARE(appended(file, recordedLine), std::nullopt);
    QCOMPARE(contentsOf(file), after);
    // Read as CSV, the line appended is a row of its own, its fields whole.
    QString fault;
    const auto rows = lab::csvRows(contentsOf(file), fault);
    if (rows) {
        QCOMPARE(rows->back().fields.size(), lab::recordColumns.size());
        QCOMPARE(rows->back().fields.at(1), QStringLiteral("asha"));
    }
}

// Within one start, the record follows its file from where it last left it: a line another
// program leaves cut short in between is found, and so is a file made shorter by hand.
void TestRecord::wholeRowsAcrossChecks() {
    const QString file = path(QStringLiteral("record.csv"));
    lab::RecordFile record(file);
    QCOMPARE(record.append(recordedLine).fault, std::nullopt);
    {
        QFile cut(file);
        QVERIFY(cut.open(QIODevice::Append));
        cut.write("2026-03-14T09:06:00+05:30,ravi,Eng");
    }
    QCOMPARE(record.append(recordedLine).fault, std::nullopt);
    QCOMPARE(contentsOf(file), header + recordedLine + recordedLine);
    writeFile(file, "2026-03-14T09:06:00+05:30,x");
    QCOMPARE(record.append(recordedLine).fault, std::nullopt);
    QCOMPARE(contentsOf(file), header + recordedLine);
}

// While another program holds the file's lock past the wait, nothing is taken back, since
// that program may be writing; the line still begins a row of its own.
void TestRecord::lockedFileIsOnlyEnded() {
    const QString file = path(QStringLiteral("record.csv"));
    const QByteArray before = header + "2026-03-14T09:06:00+05:30,ravi,Eng";
    writeFile(file, before);
    const int holder = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX), 0);
    const std::optional<QString> fault = appended(file, recordedLine);
    ::close(holder);
    QCOMPARE(fault, std::nullopt);
    QCOMPARE(contentsOf(file), before + '\n' + recordedLine);
}

// The seconds run from the moment the problem was shown, or shown anew, to its Check.
void TestRecord::sessionTimesEachProblem() {
    TestClock clock;
    lab::Session session({.record = path(QStringLiteral("r.csv"))}, clock, QStringLiteral("ravi"));
    clock.milliseconds += 4250;
    session.checked(problem(QStringLiteral("3.33")));
    clock.milliseconds += 10'000;
    session.problemShown();
    clock.milliseconds += 1949;
    clock.time = clock.time.addSecs(11);
    session.checked(problem(QStringLiteral("3.3"), false));
    QCOMPARE(contentsOf(path(QStringLiteral("r.csv"))),
             header + "2026-03-14T09:05:02+05:30,ravi,Gujarati,/,10,3,3.33,3.33,1,4.3\n"
                      "2026-03-14T09:05:13+05:30,ravi,Gujarati,/,10,3,3.3,3.33,0,1.9\n");
}

void TestRecord::sessionNamesTheAccount() {
    TestClock clock;
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("meera")));
    lab::Session session({.record = path(QStringLiteral("%u/%u.csv"))}, clock,
                         QStringLiteral("meera"));
    QCOMPARE(session.recordPath(), path(QStringLiteral("meera/meera.csv")));
    // Made as the session starts, with its header, before any Check.
    QCOMPARE(contentsOf(session.recordPath()), header);
    // A name with a slash in it stays inside the folder.
    QCOMPARE(lab::expandedRecordPath(QStringLiteral("/srv/%u.csv"), QStringLiteral("../root")),
             QStringLiteral("/srv/.._root.csv"));
    // Without a record nothing is written anywhere.
    lab::Session none({.language = captions::Language::Hindi}, clock, QStringLiteral("meera"));
    none.checked(problem(QStringLiteral("1")));
    QCOMPARE(none.recordPath(), QString());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("meera")});
}

void TestRecord::freshProblemsAreSeededFromEntropy() {
    QCOMPARE(lab::Session().problemSeed(), std::nullopt);
    QCOMPARE(lab::Session({.freshProblems = false}).problemSeed(), std::nullopt);
    const lab::Session fresh({.freshProblems = true});
    const std::optional<std::uint64_t> first = fresh.problemSeed();
    const std::optional<std::uint64_t> second = lab::Session({.freshProblems = true}).problemSeed();
    QVERIFY(first && second);
    // Two draws of 64 bits of entropy agree once in 2^64.
    QVERIFY(*first != *second);
}

void TestRecord::accountIsWhatIdPrints() {
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    QVERIFY(id.waitForFinished(10000));
    QCOMPARE(id.exitCode(), 0);
    QCOMPARE(lab::accountName(), QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed());
}

// The program's own clock in the time zone the user's environment sets, here as POSIX rules,
// which need no time zone database.
void TestRecord::localTimeWithItsOffset_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("offset");
    QTest::newRow("India") << "IST-5:30"
                           << "+05:30";
    QTest::newRow("UTC") << "UTC0"
                         << "+00:00";
    QTest::newRow("Nepal") << "NPT-5:45"
                           << "+05:45";
    QTest::newRow("Newfoundland") << "NST3:30"
                                  << "-03:30";
}

void TestRecord::localTimeWithItsOffset() {
    QFETCH(QString, zone);
    QFETCH(QString, offset);
    const QString file = path(QStringLiteral("zone.csv"));
    QProcess appender;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), zone);
    appender.setProcessEnvironment(environment);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    appender.start(QStringLiteral(ORLIMO_RECORD_APPENDER), {file, QStringLiteral("1"), "A"});
    QVERIFY(appender.waitForFinished(30'000));
    QCOMPARE(appender.exitCode(), 0);
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    QString fault;
    const auto rows = lab::csvRows(contentsOf(file), fault);
    QVERIFY2(rows && rows->size() == 2, qPrintable(fault));
    const QString time = (*rows)[1].fields.at(0);
    QVERIFY2(time.endsWith(offset), qPrintable(time));
    // The time of day is local: with its offset it is the moment of the Check.
    const QDateTime checked = QDateTime::fromString(time, Qt::ISODate);
    QVERIFY2(checked.isValid() && checked >= before && checked <= after, qPrintable(time));
}

// Two real programs appending to one file at the same time, each line longer than a page, with
// quotes, commas and line breaks: every line whole, the header once.
void TestRecord::twoProgramsNeverBreakALine() {
    const QString file = path(QStringLiteral("shared.csv"));
    constexpr int lines = 1000;
    QProcess first;
    QProcess second;
    for (auto [process, mark] : {std::pair{&first, "A"}, std::pair{&second, "B"}}) {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(ORLIMO_RECORD_APPENDER),
                       {file, QString::number(lines), QLatin1StringView(mark)});
    }
    for (QProcess* process : {&first, &second}) {
        QVERIFY(process->waitForFinished(120'000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }
    const QByteArray contents = contentsOf(file);
    QVERIFY(contents.startsWith(header));
    QCOMPARE(contents.count(header), 1);
    QString fault;
    const auto rows = lab::csvRows(contents, fault);
    QVERIFY2(rows, qPrintable(fault));
    QCOMPARE(rows->size(), std::size_t{1 + 2 * lines});
    std::map<QString, std::vector<bool>> seen{{"A", std::vector<bool>(lines)},
                                              {"B", std::vector<bool>(lines)}};
    static const QRegularExpression answer(
        QRegularExpression::anchoredPattern(QStringLiteral("([AB]) (\\d+) (.*)")),
        QRegularExpression::DotMatchesEverythingOption);
    for (std::size_t row = 1; row < rows->size(); ++row) {
        const QStringList& fields = (*rows)[row].fields;
        QCOMPARE(fields.size(), 10);
        const QRegularExpressionMatch match = answer.match(fields[6]);
        QVERIFY2(match.hasMatch(), qPrintable(fields[6].left(80)));
        const int index = match.captured(2).toInt();
        QCOMPARE(match.captured(3), QString::fromUtf8(recordFiller).repeated(recordFillerRepeats));
        QVERIFY(index >= 0 && index < lines);
        QVERIFY2(!seen[match.captured(1)][static_cast<std::size_t>(index)], "a line written twice");
        seen[match.captured(1)][static_cast<std::size_t>(index)] = true;
    }
}

// A record that cannot be written never stops the drill and is told once, however many
// Checks follow.
void TestRecord::refusalIsToldOnce() {
    QProcess appender;
    appender.start(
        QStringLiteral(ORLIMO_RECORD_APPENDER),
        {path(QStringLiteral("absent/record.csv")), QStringLiteral("20"), QStringLiteral("A")});
    QVERIFY(appender.waitForFinished(30'000));
    QCOMPARE(appender.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(appender.readAllStandardError());
    QCOMPARE(err, QStringLiteral("orlimo: cannot record to %1: its folder does not exist\n")
                      .arg(path(QStringLiteral("absent/record.csv"))));
}

void TestRecord::sessionTellsOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("notKept");
    QTest::addColumn<QString>("told"); // the one line, %1 the record, %2 where it was kept
    QTest::newRow("kept") << "kept" << false << QString();
    QTest::newRow("a missing folder")
        << "missing folder" << true
        << QStringLiteral("cannot record to %1: its folder does not exist");
    QTest::newRow("a name taken")
        << "taken" << false
        << QStringLiteral("cannot record to %1: it is a folder; recording to %2 instead");
}

// What the session hands its log: one line for a record that cannot be kept, one for a record
// kept beside its taken name, whatever the number of Checks; and whether answers are lost.
void TestRecord::sessionTellsOnce() {
    QFETCH(QString, kind);
    QFETCH(bool, notKept);
    QFETCH(QString, told);
    const QString record = kind == u"missing folder" ? path(QStringLiteral("absent/%u.csv"))
                                                     : path(QStringLiteral("%u.csv"));
    if (kind == u"taken") {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("asha.csv")));
    }
    TestClock clock;
    KeptLog log;
    lab::Session session({.record = record}, clock, QStringLiteral("asha"), log);
    QCOMPARE(session.answersNotKept(), notKept);
    for (int check = 0; check < 3; ++check) {
        session.checked(problem(QString::number(check)));
    }
    QCOMPARE(session.answersNotKept(), notKept);
    const QStringList expected =
        told.isEmpty() ? QStringList()
                       : QStringList{QString(told)
                                         .replace(QStringLiteral("%1"), session.recordPath())
                                         .replace(QStringLiteral("%2"), session.recordKeptIn())};
    QCOMPARE(log.lines, expected);
    if (!notKept) {
        QString fault;
        const auto rows = lab::csvRows(contentsOf(session.recordKeptIn()), fault);
        QVERIFY2(rows && rows->size() == 4, qPrintable(fault));
    } else {
        QCOMPARE(session.recordKeptIn(), QString());
    }
}

QTEST_APPLESS_MAIN(TestRecord)
#include "tst_record.moc"
