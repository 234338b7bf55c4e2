// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the class list: the names a text holds and the lists refused whole, with the line at
// fault; files that are no list (missing, empty, too large, a FIFO, a link to a device) refused
// at once, never waited on; the name made safe for a record's path; and the session that waits
// for a learner, records the name picked in the learner's column, keeps nothing of a try, and
// starts as without a list when the list cannot be used.
#include "account.h"
#include "filecontents.h"
#include "keptlog.h"
#include "recordfile.h"
#include "roster.h"
#include "session.h"
#include "testclock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::contentsOf;
using testsupport::writeFile;

namespace {

// The header of a record kept without a class list: ten columns, and no learner.
const QByteArray plainHeader =
    "time,user,language,operation,first,second,answer,correct,right,seconds\n";
// The same ten columns with the learner's after them. The tests write this header out in full, so
// a changed column name or order in the record shows up as a failure here.
const QByteArray learnerHeader =
    "time,user,language,operation,first,second,answer,correct,right,seconds,learner\n";

// One Check of 3 + 4: the correct answer is 700 hundredths, which is 7, and the learner's is "7",
// or "8" for a wrong one. The record shows the operation "Add" as "+".
lab::CheckedProblem sum(bool right = true) {
    return {QStringLiteral("Hindi"),
            QStringLiteral("Add"),
            3,
            4,
            platform::ExactNumber::fromHundredths(700),
            right ? QStringLiteral("7") : QStringLiteral("8"),
            right};
}

} // namespace

// The rows of text go through rosterFromText, the rows of files through readRoster, and the last
// three tests drive a whole Session with a clock and a log of their own. Each test starts in an
// empty folder, so a test may list the folder to prove that no record was made.
class TestRoster : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each of its data rows, but
    // after the _data function. The _data functions therefore cannot use path(): they hand over
    // texts or a kind of file, and the test itself makes the file.
    void init();
    void namesOfText_data();
    void namesOfText();
    void refusedText_data();
    void refusedText();
    void refusedFile_data();
    void refusedFile();
    void fileSafe_data();
    void fileSafe();
    void learnerInRecordPath();
    void wholeLearnerRows_data();
    void wholeLearnerRows();
    void sessionRecordsThePick();
    void tryRecordsNothing();
    void unusableListStartsWithoutOne();

private:
    // Only puts the name behind the folder's path. Nothing is created, so a path that was never
    // written stands for a missing file.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Replaced by init(). The folder that goes is deleted with all it holds, so no record is left
    // for the next row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRoster::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRoster::namesOfText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("names");
    // Only the "# " line at the top names the class; the later "# a note" is passed over. The
    // blanks around the second name are not part of it.
    QTest::newRow("the class, four scripts, blanks and notes passed over")
        << QByteArray("# Class 4 B\nAsha Rao\n\n  \xe0\xa4\x85\xe0\xa4\xae\xe0\xa4\xbf\xe0\xa4\xa4"
                      "  \n# a note\n\xe0\xaa\xae\xe0\xab\x80\xe0\xaa\xb0\xe0\xaa\xbe\n"
                      "\xe0\xa8\x97\xe0\xa9\x81\xe0\xa8\xb0\n")
        << QStringLiteral("Class 4 B")
        << QStringList{QStringLiteral("Asha Rao"), QStringLiteral("अमित"), QStringLiteral("મીરા"),
                       QStringLiteral("ਗੁਰ")};
    // A last line without its line feed still counts as a name here, while a record's last line
    // without one is taken for cut short.
    QTest::newRow("a byte order mark, CR LF, no last line feed")
        << QByteArray("\xef\xbb\xbfRavi\r\nMeera") << QString()
        << QStringList{QStringLiteral("Ravi"), QStringLiteral("Meera")};
    // The text holds e followed by the combining accent U+0301, and the name expected has the
    // single character é. Without composing, one name typed in two ways would be two learners.
    QTest::newRow("a decomposed name read composed")
        << QByteArray("Jose\xcc\x81\n") << QString() << QStringList{QStringLiteral("José")};
    // The joiner U+200D stands between the virama and the next consonant, where it shapes the
    // letters. The same character after a Latin word is refused in refusedText.
    QTest::newRow("a joiner inside a Devanagari name kept")
        << QByteArray("\xe0\xa4\x95\xe0\xa5\x8d\xe2\x80\x8d\xe0\xa4\xb7\n") << QString()
        << QStringList{QString::fromUtf8("\xe0\xa4\x95\xe0\xa5\x8d\xe2\x80\x8d\xe0\xa4\xb7")};
    // The literal is split after \x99 because a hex escape takes in every hex digit that follows,
    // and the B of Brien is one.
    QTest::newRow("an apostrophe, a hyphen inside")
        << QByteArray("Siobh\xc3\xa1n O\xe2\x80\x99"
                      "Brien\nAnne-Marie\n")
        << QString()
        << QStringList{QStringLiteral("Siobhán O’Brien"), QStringLiteral("Anne-Marie")};
    QByteArray thousand;
    QStringList thousandNames;
    // The limit itself is still allowed: the names run from "Child 0" to one below the limit, and
    // all are expected back in their order.
    for (int n = 0; n < lab::rosterNamesLimit; ++n) {
        thousand += "Child " + QByteArray::number(n) + '\n';
        thousandNames << QStringLiteral("Child %1").arg(n);
    }
    QTest::newRow("as many names as a list may hold") << thousand << QString() << thousandNames;
}

void TestRoster::namesOfText() {
    QFETCH(QByteArray, text);
    QFETCH(QString, className);
    QFETCH(QStringList, names);
    const lab::RosterReading reading = lab::rosterFromText(text);
    // A reading holds either a roster or the problem. This check must come before the roster is
    // used below, since it leaves the test when there is none.
    QVERIFY2(reading.roster, qPrintable(reading.problem));
    QCOMPARE(reading.roster->className, className);
    QCOMPARE(reading.roster->names, names);
}

void TestRoster::refusedText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << QByteArray() << "it holds no names";
    QTest::newRow("the class and blank lines only")
        << QByteArray("# Class 4 B\n\n\n") << "it holds no names";
    // The byte E4 opens a sequence of three bytes in UTF-8, and the "v" after it cannot continue
    // one. Text saved as Latin-1 looks like this.
    QTest::newRow("not UTF-8") << QByteArray("Asha\nR\xe4vi\n") << "line 2 is not UTF-8 text";
    QTest::newRow("a line of 10,000 characters")
        << "Asha\n" + QByteArray(10'000, 'a') + '\n'
        << "line 2 is no name: it is longer than 80 characters";
    QByteArray many;
    // These come to 688,890 bytes, less than the 1024 KiB a file may hold, so it is the number of
    // names that refuses the list and not its size.
    for (int n = 0; n < 100'000; ++n) {
        many += "C" + QByteArray::number(n) + '\n';
    }
    QTest::newRow("100,000 names") << many << "it holds more than 1000 names";
    QTest::newRow("the same name twice, in another case")
        << QByteArray("Asha\nRavi\nASHA\n")
        << "line 3 names the learner of line 1 again (the same name, or one that differs only "
           "in case or in what a file name cannot hold)";
    // The blank and the full stop both become an underscore in a file name, so both learners would
    // be "Asha_Rao" and would share one record where its path holds "%l".
    QTest::newRow("two names that would be one file")
        << QByteArray("Asha Rao\nAsha.Rao\n")
        << "line 2 names the learner of line 1 again (the same name, or one that differs only "
           "in case or in what a file name cannot hold)";
    QTest::newRow("a hidden character")
        << QByteArray("As\xe2\x80\x8bha\n")
        << "line 1 is no name: it holds a character that cannot be seen (\\u{200b})";
    QTest::newRow("a joiner outside a word of the script")
        << QByteArray("Asha\xe2\x80\x8d\n")
        << "line 1 is no name: it holds a character that cannot be seen (\\u{200d})";
    QTest::newRow("a control character")
        << QByteArray("As\x1bha\n")
        << "line 1 is no name: it holds a character that cannot be seen (\\u{001b})";
    // The letter in the message is the Cyrillic one from the text, not the Latin A it looks like.
    QTest::newRow("a script the window does not draw")
        << QByteArray("\xd0\x90\xd0\xbd\xd1\x8f\n")
        << "line 1 is no name: it holds А, which is in none of the scripts the window draws";
    QTest::newRow("a spreadsheet's formula")
        << QByteArray("=HYPERLINK(\"x\")\n")
        << "line 1 is no name: it begins with =, which a spreadsheet takes for a formula";
    // The class name is checked for hidden characters as the names are, but its message says that
    // the line names the class.
    QTest::newRow("a class name that hides a character")
        << QByteArray("# 4\xe2\x80\xae"
                      "B\nAsha\n")
        << "line 1 names the class, but it holds a character that cannot be seen (\\u{202e})";
}

void TestRoster::refusedText() {
    QFETCH(QByteArray, text);
    QFETCH(QString, problem);
    const lab::RosterReading reading = lab::rosterFromText(text);
    QVERIFY(!reading.roster);
    QCOMPARE(reading.problem, problem);
}

// An empty problem means that the wording is left open: refusedFile then asks only that there be
// some reason.
void TestRoster::refusedFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    // No branch of refusedFile makes a file for this kind, so the path leads nowhere.
    QTest::newRow("missing") << "missing"
                             << "it does not exist";
    QTest::newRow("empty") << "empty"
                           << "it holds no names";
    QTest::newRow("larger than the bound") << "large"
                                           << "it is larger than 1024 KiB";
    QTest::newRow("a FIFO nobody writes into") << "fifo"
                                               << "";
    QTest::newRow("a link to a device") << "device link"
                                        << "";
    QTest::newRow("a link to a good list") << "list link"
                                           << "";
    QTest::newRow("a folder") << "folder"
                              << "";
}

// Every one is refused with words, and at once: a FIFO that nobody writes into or a device
// that never ends would hang a reader that waits or reads to the end.
void TestRoster::refusedFile() {
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    const QString file = path(QStringLiteral("4b.txt"));
    const QByteArray name = QFile::encodeName(file);
    if (kind == u"empty") {
        writeFile(file, {});
    } else if (kind == u"large") {
        // The file is 5 bytes over the limit: limit - 5 line feeds, then 10 bytes of names. "Asha"
        // and its line feed end exactly at the limit, so a reader that merely stopped there would
        // find a good list of one name instead of refusing the file.
        writeFile(file, QByteArray(lab::rosterBytesLimit - 5, '\n') + "Asha\nRavi\n");
    } else if (kind == u"fifo") {
        // Opening a FIFO to read normally waits until someone opens it to write, and here nobody
        // does.
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == u"device link") {
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    } else if (kind == u"list link") {
        // The list behind the link is a good one, so only the link itself can be the reason for
        // the refusal.
        writeFile(path(QStringLiteral("real.txt")), "Asha\n");
        // A relative target is looked up from the link's own folder, so this one leads to the file
        // just written.
        QCOMPARE(::symlink("real.txt", name.constData()), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("4b.txt")));
    }
    const lab::RosterReading reading = lab::readRoster(file);
    QVERIFY(!reading.roster);
    QVERIFY(!reading.problem.isEmpty());
    if (!problem.isEmpty()) {
        QCOMPARE(reading.problem, problem);
    }
}

void TestRoster::fileSafe_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("a blank") << "Asha Rao"
                             << "Asha_Rao";
    // Each full stop and slash becomes one underscore: the six characters of "../../" give six,
    // and the slash before "passwd" gives one more.
    QTest::newRow("a way out of the folder") << "../../etc/passwd"
                                             << "______etc_passwd";
    QTest::newRow("a hidden file") << ".profile"
                                   << "_profile";
    QTest::newRow("a hyphen kept inside, not in front") << "-Anne-Marie"
                                                        << "_Anne-Marie";
    // The vowel sign is a combining mark and not a letter; a rule that kept letters alone would
    // break the name.
    QTest::newRow("Devanagari with its marks") << "अमित"
                                               << "अमित";
    QTest::newRow("Gurmukhi with a joiner made an underscore")
        << QString::fromUtf8("\xe0\xa8\x95\xe2\x80\x8d\xe0\xa8\xb9") << "ਕ_ਹ";
    QTest::newRow("a control character") << "a\nb"
                                         << "a_b";
    // An empty name still gives one character, so that a path made of "%l.csv" does not become the
    // hidden file ".csv".
    QTest::newRow("nothing left") << ""
                                  << "_";
    QTest::newRow("cut to 64") << QString(100, u'x') << QString(64, u'x');
}

void TestRoster::fileSafe() {
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(lab::fileSafeName(name), safe);
}

// The second case shows why one pass matters: replacing "%u" first and "%l" after it would give
// "/srv/a___x-___x.csv". The account's name is put in as it is for "%u", and made safe only where
// it stands in for the learner.
void TestRoster::learnerInRecordPath() {
    QCOMPARE(lab::expandedRecordPath(QStringLiteral("/srv/%u/%l.csv"), QStringLiteral("student"),
                                     QStringLiteral("Asha Rao")),
             QStringLiteral("/srv/student/Asha_Rao.csv"));
    // In one pass: a "%l" the account's name brings is not the learner's.
    QCOMPARE(lab::expandedRecordPath(QStringLiteral("/srv/%u-%l.csv"), QStringLiteral("a%l"),
                                     QStringLiteral("../x")),
             QStringLiteral("/srv/a%l-___x.csv"));
    // Without a list the learner is the account, made safe.
    QCOMPARE(lab::expandedRecordPath(QStringLiteral("/srv/%l.csv"), QStringLiteral("ravi")),
             QStringLiteral("/srv/ravi.csv"));
}

void TestRoster::wholeLearnerRows_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // once a line is appended
    // Ends right after the seconds, without a line feed, so that the rows below can finish it as a
    // plain line, as a learner's line, or as one cut short.
    const QByteArray plain = "2026-03-14T09:06:00+05:30,student,English,x,3,4,12,12,1,7.3";
    const QByteArray other = plain + ",\"Asha Rao\"\n";
    const QByteArray kept = learnerHeader + other;
    const QByteArray line = "2026-03-14T09:07:00+05:30,student,English,+,1,1,2,2,1,1.0,\"Ravi\"\n";
    QTest::newRow("an empty file") << QByteArray() << learnerHeader + line;
    QTest::newRow("whole lines") << kept << kept + line;
    // The closing quote shows that the line is whole, so it is kept and only given the line feed
    // it lacks.
    QTest::newRow("a whole line without its line feed") << kept.chopped(1) << kept + line;
    QTest::newRow("a line cut in the name") << kept + plain + ",\"Asha" << kept + line;
    QTest::newRow("a line cut before the name") << kept + plain + ',' << kept + line;
    // What is left has ten good fields and would pass for a plain line, but 7.3 may not be all of
    // it and the name is gone, so the line is dropped.
    QTest::newRow("a line cut at the end of the seconds") << kept + plain << kept + line;
    // A record begun before the list came keeps its plain lines and header.
    QTest::newRow("a record begun without the list") << plainHeader + plain + '\n'
                                                     << plainHeader + plain + '\n' + line;
}

// With a list, a line ends with the name in quotes: a line an earlier run left cut short
// anywhere, even where a plain line would have ended, goes before the next is appended.
void TestRoster::wholeLearnerRows() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString file = path(QStringLiteral("record.csv"));
    writeFile(file, before);
    // Takes the line to append from the end of the expected text. Only that line has the time
    // 09:07, the one before it being of 09:06, so a new row must keep to these times.
    const QByteArray line = after.right(after.size() - after.lastIndexOf("2026-03-14T09:07"));
    // The true asks for the learner's column. The RecordFile lives only for this statement, so the
    // file is read back after it is gone.
    QCOMPARE(lab::RecordFile(file, true).append(line).fault, std::nullopt);
    QCOMPARE(contentsOf(file), after);
}

// A list in use: nothing is opened until the learner is picked; then the record, its path's
// "%l" the name, has the learner's column in its header and in every line, the name quoted.
void TestRoster::sessionRecordsThePick() {
    const QString list = path(QStringLiteral("4b.txt"));
    writeFile(list, "# Class 4 B\nAsha Rao\n\xe0\xa4\x85\xe0\xa4\xae\xe0\xa4\xbf\xe0\xa4\xa4\n");
    TestClock clock;
    KeptLog log;
    lab::Session session({.record = path(QStringLiteral("%u-%l.csv")), .roster = list}, clock,
                         QStringLiteral("student"), log);
    QVERIFY(session.awaitsLearner());
    QVERIFY(session.roster());
    QCOMPARE(session.roster()->className, QStringLiteral("Class 4 B"));
    // The list is still the only file: the session has not made a record, for it cannot know the
    // path before it knows the learner.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("4b.txt")});
    // Picks count from 0 in the order of the list, so 1 is the second name, अमित; the class line
    // does not count.
    session.pickLearner(1);
    QVERIFY(!session.awaitsLearner());
    QCOMPARE(session.learner(), std::optional<QString>(QStringLiteral("अमित")));
    QCOMPARE(session.recordPath(), path(QStringLiteral("student-अमित.csv")));
    // Moves only the time that answers are measured by: the record gets 2.5 seconds, while its
    // time of day stays 09:00:00.
    clock.milliseconds += 2500;
    session.checked(sum());
    QCOMPARE(contentsOf(session.recordPath()),
             learnerHeader + "2026-03-14T09:00:00+05:30,student,Hindi,+,3,4,7,7,1,2.5,"
                             "\"\xe0\xa4\x85\xe0\xa4\xae\xe0\xa4\xbf\xe0\xa4\xa4\"\n");
    // Picked once: a second pick changes nothing.
    session.pickLearner(0);
    QCOMPARE(session.learner(), std::optional<QString>(QStringLiteral("अमित")));
    QCOMPARE(log.lines, QStringList());
}

// A pick of no name starts a try. The session drills as usual, with the practice asked for, but
// has no record path, and neither a right nor a wrong Check makes a file.
void TestRoster::tryRecordsNothing() {
    const QString list = path(QStringLiteral("4b.txt"));
    writeFile(list, "Asha\nRavi\n");
    TestClock clock;
    KeptLog log;
    lab::Session session({.record = path(QStringLiteral("%l.csv")),
                          .practice = lab::Practice::Facts,
                          .roster = list},
                         clock, QStringLiteral("student"), log);
    session.pickLearner(std::nullopt);
    QVERIFY(session.tryingOut());
    QVERIFY(session.practice());
    session.checked(sum());
    session.checked(sum(false));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("4b.txt")});
    QCOMPARE(session.recordPath(), QString());
}

// The drill starts as without the list, its record exactly as without one, and the reason is
// told.
void TestRoster::unusableListStartsWithoutOne() {
    TestClock clock;
    KeptLog log;
    const QString list = path(QStringLiteral("absent.txt"));
    lab::Session session({.record = path(QStringLiteral("%u.csv")), .roster = list}, clock,
                         QStringLiteral("asha"), log);
    QVERIFY(!session.awaitsLearner());
    QVERIFY(!session.roster());
    // The problem is kept in the session in the same words as readRoster gives, and the log line
    // below puts the list's path in front of it.
    QCOMPARE(session.rosterProblem(), QStringLiteral("it does not exist"));
    QCOMPARE(log.lines,
             QStringList{QStringLiteral("cannot use the class list %1: it does not exist; the "
                                        "drill starts without one")
                             .arg(list)});
    // The clock has not moved since the session began, so the line ends in 0.0 seconds.
    session.checked(sum());
    QCOMPARE(contentsOf(path(QStringLiteral("asha.csv"))),
             plainHeader + "2026-03-14T09:00:00+05:30,asha,Hindi,+,3,4,7,7,1,0.0\n");
}

// Runs the tests without making an application object, so nothing they call may depend on one.
QTEST_APPLESS_MAIN(TestRoster)
#include "tst_roster.moc"
