// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The learner's state in the practice of facts rebuilt from the record: equal to the state the
// run that wrote it built, from the learner's own lines only, whatever else the file holds or
// however its bytes arrive; and nothing from a file that is no record of the learner's own,
// without waiting on one that never ends.
#include "filecontents.h"
#include "practicehistory.h"
#include "practicestate.h"
#include "session.h"
#include "testclock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using arithmetic::FactState;
using arithmetic::Operation;
using arithmetic::PracticeState;
using arithmetic::Problem;
using testsupport::writeFile;

namespace {

const QString header =
    QStringLiteral("time,user,language,operation,first,second,answer,correct,right,seconds\n");

// A record line of a user's Check, as Orlimo writes one.
QString line(const QString& user, const char* sign, int first, int second, const QString& answer,
             bool right, const char* seconds) {
    return QStringLiteral("2026-03-14T09:00:00+05:30,%1,English,%2,%3,%4,%5,0,%6,%7\n")
        .arg(user, QLatin1StringView(sign))
        .arg(first)
        .arg(second)
        .arg(answer, right ? QStringLiteral("1") : QStringLiteral("0"), QLatin1StringView(seconds));
}

// The state of the text, its bytes handed over the given number at a time.
PracticeState rebuilt(const QByteArray& text, const QString& user, qsizetype pieces = 1 << 20) {
    PracticeState state;
    qsizetype at = 0;
    lab::addPractisedChecks(
        [&](char* into, qsizetype room) {
            const qsizetype count = std::min({room, pieces, text.size() - at});
            std::copy_n(text.constData() + at, count, into);
            at += count;
            return count;
        },
        user, state);
    return state;
}

} // namespace

class TestPracticeHistory : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.isValid()); }
    void equalsTheStateTheRunBuilt();
    void ownLinesOnly();
    void learnersOfASharedLogin();
    void linesThatAreNoCheck_data();
    void linesThatAreNoCheck();
    void bytesInAnyPieces();
    void noRecordOfTheLearnersOwn_data();
    void noRecordOfTheLearnersOwn();

private:
    QTemporaryDir m_folder;
};

// Three runs of a practice session, each started from the record the last one left: the state
// each start rebuilds is the one the run before it ended with. The Checks cover every
// operation, facts and problems of more digits, right and wrong, and times at the rounding of
// the record's tenths.
void TestPracticeHistory::equalsTheStateTheRunBuilt() {
    TestClock clock;
    const lab::StartChoices choices{.record = m_folder.filePath(QStringLiteral("%u.csv")),
                                    .practice = lab::Practice::Facts,
                                    .fluencySeconds = 4};
    std::mt19937 chance(31);
    std::optional<PracticeState> ended;
    for (int run = 0; run < 3; ++run) {
        lab::Session session(choices, clock, QStringLiteral("asha"));
        QVERIFY(session.practice());
        if (ended) {
            QVERIFY(*session.practice() == *ended);
        } else {
            QCOMPARE(session.practice()->checks(), 0);
        }
        for (int check = 0; check < 1500; ++check) {
            const auto operation = static_cast<Operation>(chance() % 4);
            const bool fact = chance() % 4 != 0;
            const std::int32_t second = std::int32_t(chance() % (fact ? 9 : 900)) + 1;
            const double first = double(chance() % (fact ? 10 : 100'000));
            session.problemShown();
            // Whole seconds, and tenths on either side of the half that rounds up.
            const std::int64_t waited[] = {1000, 2049, 2050, 3999, 4049, 4050, 15'000};
            clock.milliseconds += waited[chance() % std::size(waited)];
            session.checked(
                {QStringLiteral("English"),
                 QString::fromUtf16(arithmetic::operationIdentifiers[std::size_t(operation)]),
                 first, second, platform::ExactNumber::fromInteger(0), QStringLiteral("12"),
                 chance() % 3 != 0});
        }
        ended = *session.practice();
        QCOMPARE(ended->checks(), 1500 * (run + 1));
    }
    // Times right at the fluency time count as in time: some facts are fluent.
    QVERIFY(std::ranges::any_of(ended->histories(), [&](const auto& entry) {
        return ended->stateOf(entry.first) == FactState::Fluent;
    }));
}

// A record shared by a class holds everyone's lines: only the learner's own count.
void TestPracticeHistory::ownLinesOnly() {
    const QString text =
        header + line("ravi", "x", 7, 8, "56", true, "2.0") +
        line("asha", "x", 7, 8, "54", false, "9.0") + line("asha ", "+", 1, 1, "2", true, "1.0") +
        line("ASHA", "+", 2, 2, "4", true, "1.0") + line("ravi", "x", 7, 8, "56", true, "2.0");
    const PracticeState asha = rebuilt(text.toUtf8(), QStringLiteral("asha"));
    QCOMPARE(asha.checks(), 1);
    QCOMPARE(asha.stateOf({Operation::Multiply, 7, 8}), FactState::Missed);
    const PracticeState ravi = rebuilt(text.toUtf8(), QStringLiteral("ravi"));
    QCOMPARE(ravi.checks(), 2);
    QCOMPARE(ravi.stateOf({Operation::Multiply, 7, 8}), FactState::Fluent);
    QCOMPARE(rebuilt(text.toUtf8(), QStringLiteral("meera")).checks(), 0);
    // Without the header in front, the text is no record.
    QCOMPARE(rebuilt(text.sliced(header.size()).toUtf8(), QStringLiteral("ravi")).checks(), 0);
}

// On a login a class shares, a learner picked from the class list is known by the learner's
// column; lines without it, from before the list came, are the login's own.
void TestPracticeHistory::learnersOfASharedLogin() {
    const auto picked = [](const QString& learner, const char* sign, int first, int second,
                           const char* seconds) {
        return line(QStringLiteral("student"), sign, first, second, QStringLiteral("0"), true,
                    seconds)
                   .chopped(1) +
               QStringLiteral(",\"%1\"\n").arg(learner);
    };
    const QString text = header + line("student", "x", 7, 8, "56", true, "2.0") +
                         picked(QStringLiteral("अमित"), "+", 3, 4, "1.0") +
                         picked(QStringLiteral("Asha"), "x", 7, 8, "9.0") +
                         picked(QStringLiteral("अमित"), "x", 2, 2, "1.0") +
                         line("Asha", "+", 1, 1, "2", true, "1.0");
    const auto rebuiltFor = [&](const QString& learner) {
        PracticeState state;
        qsizetype at = 0;
        const QByteArray bytes = text.toUtf8();
        lab::addPractisedChecks(
            [&](char* into, qsizetype room) {
                const qsizetype count = std::min(room, bytes.size() - at);
                std::copy_n(bytes.constData() + at, count, into);
                at += count;
                return count;
            },
            QStringLiteral("student"), learner, state);
        return state;
    };
    QCOMPARE(rebuiltFor(QStringLiteral("अमित")).checks(), 2);
    QCOMPARE(rebuiltFor(QStringLiteral("Asha")).checks(), 1);
    // Another account's line of the same name is not the learner's.
    QCOMPARE(rebuiltFor(QStringLiteral("Asha")).stateOf({Operation::Add, 1, 1}), FactState::Unseen);
    // The login itself, as without a list: its plain line only.
    QCOMPARE(rebuilt(text.toUtf8(), QStringLiteral("student")).checks(), 1);

    // Through a session that picks from the list: the record of the picked learner's own.
    const QString list = m_folder.filePath(QStringLiteral("4b.txt"));
    writeFile(list, "Asha\n\xe0\xa4\x85\xe0\xa4\xae\xe0\xa4\xbf\xe0\xa4\xa4\n");
    writeFile(m_folder.filePath(QStringLiteral("shared.csv")), text.toUtf8());
    TestClock clock;
    lab::Session session({.record = m_folder.filePath(QStringLiteral("shared.csv")),
                          .practice = lab::Practice::Facts,
                          .roster = list},
                         clock, QStringLiteral("student"));
    QVERIFY(!session.practice());
    session.pickLearner(1);
    QVERIFY(session.practice());
    QCOMPARE(session.practice()->checks(), 2);
}

void TestPracticeHistory::linesThatAreNoCheck_data() {
    QTest::addColumn<QByteArray>("between"); // between two lines that are Checks of asha's
    QTest::addColumn<int>("counted");        // how many of its lines count
    const QByteArray good = line("asha", "+", 3, 4, "7", true, "2.0").toUtf8();
    QTest::newRow("a Check") << good << 1;
    QTest::newRow("the header again") << header.toUtf8() << 0;
    QTest::newRow("an empty line") << QByteArray("\n") << 0;
    QTest::newRow("nine fields") << QByteArray("2026,asha,English,+,3,4,7,7,1\n") << 0;
    QTest::newRow("eleven fields") << good.chopped(1) + ",x\n" << 0;
    QTest::newRow("an operation never written")
        << line("asha", "*", 3, 4, "7", true, "2.0").toUtf8() << 0;
    QTest::newRow("a negative number")
        << QByteArray("2026-03-14T09:00:00+05:30,asha,English,+,-3,4,1,1,1,2.0\n") << 0;
    QTest::newRow("a lower number of ten digits")
        << QByteArray("2026-03-14T09:00:00+05:30,asha,English,+,3,1000000000,7,7,1,2.0\n") << 0;
    QTest::newRow("right neither 0 nor 1")
        << QByteArray("2026-03-14T09:00:00+05:30,asha,English,+,3,4,7,7,2,2.0\n") << 0;
    QTest::newRow("seconds without tenths")
        << QByteArray("2026-03-14T09:00:00+05:30,asha,English,+,3,4,7,7,1,2\n") << 0;
    QTest::newRow("a quote in a field without quotes")
        << QByteArray("2026-03-14T09:00:00+05:30,asha,English,+,3,4,7\"7,7,1,2.0\n") << 0;
    // What the learner typed may hold anything, quoted as Orlimo writes it.
    QTest::newRow("an answer with a line break, a comma and quotes")
        << line("asha", "x", 6, 7, "\"4\n2, \"\"no\"\"\"", true, "3.1").toUtf8() << 1;
    QTest::newRow("an answer made safe for a spreadsheet")
        << line("asha", "-", 9, 4, "'=1+1", false, "0.7").toUtf8() << 1;
    QTest::newRow("a carriage return before the line feed") << good.chopped(1) + "\r\n" << 1;
    QTest::newRow("a line far longer than any Check")
        << QByteArray("2026-03-14T09:00:00+05:30,asha,English,+,3,4,\"") +
               QByteArray(200'000, '9') + "\",7,1,2.0\n"
        << 0;
    QTest::newRow("a line of bytes that are not UTF-8")
        << QByteArray("2026-03-14T09:00:00+05:30,asha,English,+,3,4,\xff\xfe,7,1,2.0\n") << 0;
    QTest::newRow("an overlong line with a quote left open") << QByteArray(100'000, '"') + "\n"
                                                             << 0;
}

// Lines that are not Checks as Orlimo writes them are passed over, and the lines after them
// count.
void TestPracticeHistory::linesThatAreNoCheck() {
    QFETCH(QByteArray, between);
    QFETCH(int, counted);
    const QByteArray before = line("asha", "x", 7, 8, "56", true, "2.0").toUtf8();
    const QByteArray after = line("asha", "x", 7, 8, "56", true, "2.5").toUtf8();
    const PracticeState state =
        rebuilt(header.toUtf8() + before + between + after, QStringLiteral("asha"));
    QCOMPARE(state.checks(), 2 + counted);
    // The line after it is the last try of its fact.
    const PracticeState::History* history = state.historyOf({Operation::Multiply, 7, 8});
    QVERIFY(history);
    QCOMPARE(history->last[std::size_t(history->count - 1)].tenths, 25);
}

// However the bytes arrive, a line split between two reads anywhere and a byte-order mark in
// front, the state is the same; a last line without its line feed was cut short and is passed
// over.
void TestPracticeHistory::bytesInAnyPieces() {
    QByteArray text = "\xEF\xBB\xBF" + header.toUtf8();
    for (int index = 0; index < 200; ++index) {
        text += line(index % 3 ? "asha" : "ravi", index % 2 ? "x" : "/", index % 10, index % 9 + 1,
                     "\"a,\nb\"", index % 5 != 0, "4.2")
                    .toUtf8();
    }
    const PracticeState whole = rebuilt(text, QStringLiteral("asha"));
    QCOMPARE(whole.checks(), 133);
    for (const qsizetype pieces : {1, 2, 3, 7, 64, 1000}) {
        QVERIFY2(rebuilt(text, QStringLiteral("asha"), pieces) == whole,
                 qPrintable(QString::number(pieces)));
    }
    text.chop(1);
    QCOMPARE(rebuilt(text, QStringLiteral("asha"), 7).checks(), 132);
}

void TestPracticeHistory::noRecordOfTheLearnersOwn_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("no file") << "absent";
    QTest::newRow("a link to a record") << "link";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("another account's record") << "other";
}

// What stands at the record's path and is no record of the learner's own adds nothing, and a
// FIFO is not waited on.
void TestPracticeHistory::noRecordOfTheLearnersOwn() {
    QFETCH(QString, kind);
    const QString record = m_folder.filePath(QStringLiteral("record.csv"));
    const QString real = m_folder.filePath(QStringLiteral("real.csv"));
    writeFile(real, (header + line("asha", "x", 7, 8, "56", true, "2.0")).toUtf8());
    QFile::remove(record);
    if (kind == u"link") {
        QVERIFY(QFile::link(real, record));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("record.csv")));
    } else if (kind == u"other") {
        if (::geteuid() != 0) {
            QSKIP("only root can give a file to another account");
        }
        QVERIFY(QFile::copy(real, record));
        QCOMPARE(::chown(QFile::encodeName(record).constData(), 65534, 65534), 0);
    }
    PracticeState state;
    lab::addPractisedChecks(record, QStringLiteral("asha"), state);
    QCOMPARE(state.checks(), 0);
    // The real file is read.
    lab::addPractisedChecks(real, QStringLiteral("asha"), state);
    QCOMPARE(state.checks(), 1);
    QDir(m_folder.path()).rmdir(QStringLiteral("record.csv"));
    QFile::remove(record);
}

QTEST_APPLESS_MAIN(TestPracticeHistory)
#include "tst_practicehistory.moc"
