// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the teacher's report: the figures of the fixture records by learner and operation
// (problems, right, percentage, median seconds) as a table and as CSV, records added file by
// file, the same figures from a record a spreadsheet saved again, every kind of text that is
// no record refused, every line that is no Check passed over with its number and the rest
// read, another account's lines in a file not counted, learners' names shown as they are, and
// which files each learner's Checks came from.
#include "bytesource.h"
#include "lessonreports.h"
#include "recordline.h"
#include "recordreader.h"
#include "report.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ORLIMO_RECORDS) + u'/' + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("no fixture %s", name);
        return {};
    }
    return file.readAll();
}

// Reads the text as the file numbered `file`, through reads of a few bytes at a time.
lab::RecordReading read(lab::Summary& summary, const QByteArray& text,
                        const std::optional<QString>& owner = std::nullopt, std::size_t file = 0) {
    return lab::readRecord(bytesSource(text, 5), file, owner, summary);
}

const QByteArray goodLine = "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42,1,4.0\n";

// lesson1.csv's figures, as figuresOfOneRecord expects them.
constexpr char lesson1Table[] = "learner  operation  problems  right  % right  median seconds\n"
                                "asha     +                 4      3    75.00             3.5\n"
                                "asha     -                 1      1   100.00             6.1\n"
                                "ravi     x                 2      1    50.00             4.2\n"
                                "ravi     /                 1      0     0.00            12.3\n";

// Every field of every line of the text in quotes, as a spreadsheet asked to quote all text
// writes it.
QByteArray everyFieldQuoted(const QByteArray& text) {
    QByteArray quoted;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty() || line.contains('"')) {
            quoted += line + '\n'; // the lines of quoted answers, kept as they are
            continue;
        }
        quoted += '"' + QByteArray(line).replace(",", "\",\"") + "\"\n";
    }
    quoted.chop(1);
    return quoted;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void figuresOfOneRecord();
    void recordsAddUp();
    void asCsv();
    void headerAlone_data();
    void headerAlone();
    void savedBySpreadsheet_data();
    void savedBySpreadsheet();
    void noRecord_data();
    void noRecord();
    void linesPassedOver_data();
    void linesPassedOver();
    void fewLinesNamed();
    void endedEarly_data();
    void endedEarly();
    void othersLinesAreNotCounted();
    void learnersNamesAreShownNotRun();
    void sources();
    void learnerColumnWithOldRecords();
};

void TestReport::figuresOfOneRecord() {
    lab::Summary summary;
    // asha, +: 3 of 4 right; the median of 2.0, 3.0, 4.0 and 10.5 is halfway between 3.0 and
    // 4.0. ravi, x: the median of 1.0 and 7.3 is 4.15, rounded up.
    QVERIFY(!read(summary, fixture("lesson1.csv")).passedOver());
    QCOMPARE(lab::reportTable(summary.rows()), QString::fromUtf8(lesson1Table));
}

void TestReport::recordsAddUp() {
    lab::Summary summary;
    QVERIFY(!read(summary, fixture("lesson1.csv"), std::nullopt, 0).passedOver());
    QVERIFY(!read(summary, fixture("lesson2.csv"), std::nullopt, 1).passedOver());
    QCOMPARE(lab::reportTable(summary.rows()), QString::fromUtf8(lessonsReportTable));
}

void TestReport::asCsv() {
    lab::Summary summary;
    read(summary, fixture("lesson1.csv"));
    read(summary, fixture("lesson2.csv"));
    QCOMPARE(lab::reportCsv(summary.rows()), QByteArray(lessonsReportCsv));
}

// A record made by a start without a Check yet holds its header alone; one whose header a
// program wrote without a line break is as good.
void TestReport::headerAlone_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("with its line feed") << lab::recordHeader();
    QTest::newRow("without") << lab::recordHeader().trimmed();
    QTest::newRow("quoted, after a byte-order mark, with CR LF")
        << "\xEF\xBB\xBF" + everyFieldQuoted(lab::recordHeader()).replace("\n", "\r\n");
}

void TestReport::headerAlone() {
    QFETCH(QByteArray, text);
    lab::Summary summary;
    QVERIFY(!read(summary, text).passedOver());
    QCOMPARE(lab::reportTable(summary.rows()),
             QStringLiteral("learner  operation  problems  right  % right  median seconds\n"));
}

// What a spreadsheet writes when a teacher opens a record and saves it again gives the same
// figures.
void TestReport::savedBySpreadsheet_data() {
    QTest::addColumn<QByteArray>("text");
    const QByteArray lesson = fixture("lesson1.csv");
    QTest::newRow("a byte-order mark") << "\xEF\xBB\xBF" + lesson;
    QTest::newRow("CR LF") << QByteArray(lesson).replace("\n", "\r\n");
    QTest::newRow("every field quoted") << everyFieldQuoted(lesson);
    // Read as numbers, "4.0" is written back as "4".
    QTest::newRow("whole seconds") << QByteArray(lesson).replace(".0\n", "\n");
    QTest::newRow("a long correct answer in exponent form")
        << QByteArray(lesson).replace(",42,42,1,", ",42,4.2E+001,1,");
    QTest::newRow("all of them")
        << "\xEF\xBB\xBF" +
               everyFieldQuoted(QByteArray(lesson).replace(".0\n", "\n")).replace("\n", "\r\n");
}

void TestReport::savedBySpreadsheet() {
    QFETCH(QByteArray, text);
    lab::Summary summary;
    const lab::RecordReading reading = read(summary, text);
    QVERIFY2(!reading.passedOver(), qPrintable(reading.skipped.join(u'\n')));
    QCOMPARE(lab::reportTable(summary.rows()), QString::fromUtf8(lesson1Table));
}

// A text that is no record is refused from its start, and nothing in it is counted.
void TestReport::noRecord_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty") << QByteArray() << "it is empty";
    QTest::newRow("a byte-order mark alone")
        << QByteArray("\xEF\xBB\xBF") << "it holds no header \"time,user,";
    QTest::newRow("the settings file")
        << QByteArray("[Settings]\nMainLeft=1000\n") << "line 1 is not the header";
    QTest::newRow("another CSV") << QByteArray("name,score\nasha,3\n")
                                 << "line 1 is not the header";
    QTest::newRow("header with a column less")
        << QByteArray("time,user,language,operation,first,second,answer,correct,right\n" + goodLine)
        << "line 1 is not the header";
    QTest::newRow("a header that is no CSV")
        << QByteArray("time,\"user\"x\n" + goodLine) << "line 1 is not the header";
}

void TestReport::noRecord() {
    QFETCH(QByteArray, text);
    QFETCH(QString, refusal);
    lab::Summary summary;
    const lab::RecordReading reading = read(summary, text);
    QVERIFY2(reading.refusal && reading.refusal->startsWith(refusal),
             qPrintable(reading.refusal.value_or("taken for a record")));
    QVERIFY(reading.passedOver());
    QVERIFY(summary.rows().empty());
}

// A line that is no Check is named and passed over, and the lines after it are counted: the
// text is the header, a good line, the lines at fault from line 3, and a good line.
void TestReport::linesPassedOver_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("named");  // what the first line passed over is named by
    QTest::addColumn<int>("passedOver"); // how many lines are passed over
    QTest::addColumn<int>("counted");    // how many problems are counted in all

    const auto row = [](const char* name, const QByteArray& lines, const char* named,
                        int passedOver = 1, int counted = 2) {
        QTest::newRow(name) << lines << QString::fromUtf8(named) << passedOver << counted;
    };
    row("a field missing", "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,1,4.0\n",
        "line 3 is skipped: it has 9 fields, not 10 or 11");
    row("a field too many", "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,4,2,42,1,4.0,asha\n",
        "line 3 is skipped: it has 12 fields, not 10 or 11");
    row("an empty line", "\n", "line 3 is skipped: it has 1 fields");
    row("right is 2", "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42,2,4.0\n",
        "line 3 is skipped: \"2\" is no right");
    row("seconds negative", "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42,1,-4.0\n",
        "line 3 is skipped: \"-4.0\" is no seconds");
    row("seconds with two decimals", "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42,1,4.25\n",
        "line 3 is skipped: \"4.25\" is no seconds");
    row("seconds with a point alone", "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42,1,4.\n",
        "is no seconds");
    row("an operation sign not written",
        "2026-03-14T09:00:05+05:30,asha,Hindi,\xc3\xb7,8,2,4,4,1,4.0\n",
        "\"\xc3\xb7\" is no operation");
    row("a language not written", "2026-03-14T09:00:05+05:30,asha,Gujrati,+,37,5,42,42,1,4.0\n",
        "is no language");
    row("a time without its offset", "2026-03-14T09:00:05,asha,Hindi,+,37,5,42,42,1,4.0\n",
        "is no time");
    row("no user", "2026-03-14T09:00:05+05:30,,Hindi,+,37,5,42,42,1,4.0\n", "is no user");
    row("a number with a space", "2026-03-14T09:00:05+05:30,asha,Hindi,+, 37,5,42,42,1,4.0\n",
        "is no first");
    row("a correct answer with a bare exponent",
        "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42E,1,4.0\n", "is no correct");
    row("text after a closing quote",
        "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,\"4\"2,42,1,4.0\n",
        "line 3 is skipped: text follows a closing quote");
    row("a stray quote", "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,4\"2,42,1,4.0\n",
        "line 3 is skipped: a stray quote inside a field");
    row("not UTF-8", "2026-03-14T09:00:05+05:30,\xff\xfe,Hindi,+,37,5,42,42,1,4.0\n",
        "line 3 is skipped: it is not UTF-8 text");
    row("longer than a line can be",
        "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,\"" + QByteArray(20000, '9') + "\",42,1,4.0\n",
        "line 3 is skipped: it is longer than a line of a record can be");
    // The line count goes on through line breaks inside quotes.
    row("the fault after a two-line answer",
        "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,\"4\n2\",42,1,4.0\nx\n",
        "line 5 is skipped: it has 1 fields", 1, 3);
    // A quote opened and never closed takes in the rest of the text; the lines after its
    // first are read again as rows of their own.
    row("a quote never closed", "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,\"42,42,1,4.0\n",
        "line 3 is skipped: a quote is never closed");
    // A line cut short by a run that was stopped, and the next Check glued on to it.
    row("a cut line with the next glued on",
        "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,4" + goodLine,
        "line 3 is skipped: it has 16 fields, not 10");
    row("a line cut in its quotes with the next glued on",
        "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,\"4\n" + goodLine,
        "line 3 is skipped: a quote is never closed", 1, 3);
}

void TestReport::linesPassedOver() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, named);
    QFETCH(int, passedOver);
    QFETCH(int, counted);
    lab::Summary summary;
    const lab::RecordReading reading =
        read(summary, lab::recordHeader() + goodLine + lines + goodLine);
    QVERIFY(!reading.refusal);
    QVERIFY2(!reading.skipped.isEmpty() && reading.skipped.front().contains(named),
             qPrintable(reading.skipped.join(u'\n')));
    QCOMPARE(reading.skippedLines, passedOver);
    QCOMPARE(reading.ending, lab::CsvRowReader::Ending::Whole);
    QCOMPARE(summary.rows().size(), std::size_t{1});
    QCOMPARE(summary.rows().front().problems, counted);
}

// A file that is all faults names the first few of them and counts the rest.
void TestReport::fewLinesNamed() {
    QByteArray text = lab::recordHeader();
    for (int line = 0; line < 20; ++line) {
        text += "x\n";
    }
    lab::Summary summary;
    const lab::RecordReading reading = read(summary, text + goodLine);
    QCOMPARE(reading.skipped.size(), lab::skippedLinesNamed);
    QCOMPARE(reading.skipped.back(),
             QStringLiteral("line 6 is skipped: it has 1 fields, not 10 or 11"));
    QCOMPARE(reading.skippedLines, 20);
    QCOMPARE(summary.rows().front().problems, 1);
}

// A NUL byte, which a hole in a file reads as, or a failed read ends the reading there: the
// Checks before it are counted. So does a last line that lacks its line feed, which Orlimo
// always writes: it was cut short.
void TestReport::endedEarly_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("failAt");
    QTest::addColumn<lab::CsvRowReader::Ending>("ending");
    QTest::addColumn<qsizetype>("endingLine");
    QTest::addColumn<QString>("skipped");
    const QByteArray two = lab::recordHeader() + goodLine + goodLine;
    QTest::newRow("NULs") << two + QByteArray(4096, '\0') + goodLine << qsizetype(-1)
                          << lab::CsvRowReader::Ending::NulByte << qsizetype(4) << QString();
    QTest::newRow("a NUL in a line")
        << two + QByteArray("2026-03-14T09:00:05+05:30,asha\0", 31) + goodLine << qsizetype(-1)
        << lab::CsvRowReader::Ending::NulByte << qsizetype(4) << QString();
    QTest::newRow("a failed read")
        << two + goodLine << two.size() + 10 << lab::CsvRowReader::Ending::ReadFailed
        << qsizetype(4) << QString();
    // "4" would be good seconds: the line could have been "4.0" or "42.7".
    QTest::newRow("a last line cut short")
        << two + goodLine.chopped(3) << qsizetype(-1) << lab::CsvRowReader::Ending::Whole
        << qsizetype(4) << "line 4 is skipped: it is cut short";
}

void TestReport::endedEarly() {
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, failAt);
    QFETCH(lab::CsvRowReader::Ending, ending);
    QFETCH(qsizetype, endingLine);
    QFETCH(QString, skipped);
    lab::Summary summary;
    const lab::RecordReading reading =
        lab::readRecord(bytesSource(text, 7, failAt), 0, std::nullopt, summary);
    QVERIFY(reading.passedOver());
    QCOMPARE(reading.ending, ending);
    if (ending != lab::CsvRowReader::Ending::Whole) {
        QCOMPARE(reading.endingLine, endingLine);
    }
    QCOMPARE(reading.skipped.join(u'\n').section(u',', 0, 0).left(skipped.size()), skipped);
    QCOMPARE(summary.rows().front().problems, 2);
}

// A file of another account holds that account's Checks alone: a line for anyone else, even
// a name that differs only by a character nobody sees, is not counted, but told.
void TestReport::othersLinesAreNotCounted() {
    const QByteArray text = lab::recordHeader() + goodLine +
                            "2026-03-14T09:00:06+05:30,ravi,Hindi,+,1,2,3,3,1,2.0\n" + goodLine +
                            "2026-03-14T09:00:07+05:30,asha\xe2\x80\x8b,Hindi,+,1,2,3,3,1,2.0\n" +
                            "2026-03-14T09:00:08+05:30,ravi,Hindi,+,1,2,3,3,1,2.0\n";
    lab::Summary summary;
    const lab::RecordReading reading = read(summary, text, QStringLiteral("asha"));
    QVERIFY(reading.passedOver());
    QCOMPARE(reading.othersLines, 3);
    QCOMPARE(reading.firstOthersLine, 3);
    QCOMPARE(reading.othersNames, QStringList({"ravi", "asha\\u{200b}"}));
    QCOMPARE(lab::reportTable(summary.rows()),
             QStringLiteral("learner  operation  problems  right  % right  median seconds\n"
                            "asha     +                 2      2   100.00             4.0\n"));
    // Without an owner, as for the user's own files, each line counts for the user it names.
    lab::Summary everyone;
    QVERIFY(!read(everyone, text).passedOver());
    QCOMPARE(everyone.rows().size(), std::size_t{3});
}

// A learner can edit their own record: their name reaches the teacher's terminal with what
// cannot be seen or turns the text around written out, and the teacher's spreadsheet not as
// a formula. Names that look alike are told apart.
void TestReport::learnersNamesAreShownNotRun() {
    lab::Summary summary;
    QVERIFY(!read(summary,
                  lab::recordHeader() +
                      "2026-03-14T09:00:05+05:30,\"=HYPERLINK(\"\"x\"\")\",Hindi,+,3,5,8,8,1,4.0\n"
                      "2026-03-14T09:00:05+05:30,\x1b]0;owned\x07,Hindi,+,3,5,8,8,1,4.0\n"
                      "2026-03-14T09:00:05+05:30,asha,Hindi,+,3,5,8,8,1,4.0\n"
                      "2026-03-14T09:00:05+05:30,asha\xe2\x80\x8b,Hindi,+,3,5,8,8,1,4.0\n"
                      "2026-03-14T09:00:05+05:30,\xe2\x80\xae"
                      "ahsa,Hindi,+,3,5,8,8,1,4.0\n"
                      "2026-03-14T09:00:05+05:30,a\\u{200b},Hindi,+,3,5,8,8,1,4.0\n"
                      "2026-03-14T09:00:05+05:30,\xef\xbb\xbf"
                      "asha,Hindi,+,3,5,8,8,1,4.0\n")
                 .passedOver());
    const QString table = lab::reportTable(summary.rows());
    QVERIFY(!table.contains(QChar(0x1b)) && !table.contains(QChar(0x07)) &&
            !table.contains(QChar(0x200b)) && !table.contains(QChar(0x202e)));
    const QStringList expected{
        "=HYPERLINK(\"x\")", "\\u{001b}]0;owned\\u{0007}",
        "a\\\\u{200b}",      "asha",
        "asha\\u{200b}",     "\\u{202e}ahsa",
        "\\u{feff}asha",
    };
    QStringList learners;
    for (const QString& line : table.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        learners << line.section(QStringLiteral("  "), 0, 0);
    }
    learners.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(learners, sorted);
    const QByteArray csv = lab::reportCsv(summary.rows());
    QVERIFY(csv.contains("\"'=HYPERLINK(\"\"x\"\")\",+,1,1"));
    QVERIFY(csv.contains("\nasha\\u{200b},+,1,1"));
}

void TestReport::sources() {
    lab::Summary summary;
    read(summary, fixture("lesson1.csv"), std::nullopt, 0);
    read(summary, fixture("lesson2.csv"), std::nullopt, 1);
    const std::vector<QByteArray> files{"records/lesson1.csv", "records/\xfflesson2.csv"};
    QCOMPARE(lab::sourcesTable(summary.sourceRows(files)),
             QStringLiteral("learner  operation  problems  file\n"
                            "asha     +                 4  records/lesson1.csv\n"
                            "asha     -                 1  records/lesson1.csv\n"
                            "meera    /                 1  records/\\xfflesson2.csv\n"
                            "ravi     x                 2  records/lesson1.csv\n"
                            "ravi     x                 1  records/\\xfflesson2.csv\n"
                            "ravi     /                 1  records/lesson1.csv\n"));
    QCOMPARE(lab::sourcesCsv(summary.sourceRows(files)).split('\n').mid(0, 3),
             QByteArrayList({"learner,operation,problems,file", "asha,+,4,records/lesson1.csv",
                             "asha,-,1,records/lesson1.csv"}));
}

// Records of a shared login kept with a class list count each line for the learner picked;
// lines without the column, in old files or before the list came into the same file, for
// their user. Both report forms group by that learner.
void TestReport::learnerColumnWithOldRecords() {
    const QByteArray old =
        lab::recordHeader() + goodLine + "2026-03-14T09:00:06+05:30,ravi,Hindi,x,3,4,12,12,1,3.0\n";
    const QByteArray shared =
        lab::recordHeader(true) +
        "2026-03-15T09:00:05+05:30,student,Hindi,+,3,5,8,8,0,6.0,\"asha\"\n"
        "2026-03-15T09:00:06+05:30,student,Hindi,+,3,5,8,8,1,2.0,\"Meera Shah\"\n"
        "2026-03-15T09:00:07+05:30,student,Hindi,+,3,5,8,8,1,2.0,\"\"\n";
    // Begun before the list came: its header and first line are plain.
    const QByteArray begunBefore =
        lab::recordHeader() + "2026-03-14T10:00:00+05:30,student,Hindi,+,1,1,2,2,1,1.0\n" +
        "2026-03-15T10:00:00+05:30,student,Hindi,+,1,1,2,2,1,1.0,\"Meera Shah\"\n";
    lab::Summary summary;
    QVERIFY(!read(summary, old, std::nullopt, 0).passedOver());
    const lab::RecordReading sharedReading = read(summary, shared, QStringLiteral("student"), 1);
    QCOMPARE(sharedReading.skipped,
             QStringList{QStringLiteral("line 4 is skipped: \"\" is no learner")});
    QCOMPARE(sharedReading.othersLines, 0);
    QVERIFY(!read(summary, begunBefore, QStringLiteral("student"), 2).passedOver());
    QCOMPARE(lab::reportTable(summary.rows()),
             QStringLiteral("learner     operation  problems  right  % right  median seconds\n"
                            "Meera Shah  +                 2      2   100.00             1.5\n"
                            "asha        +                 2      1    50.00             5.0\n"
                            "ravi        x                 1      1   100.00             3.0\n"
                            "student     +                 1      1   100.00             1.0\n"));
    QCOMPARE(lab::reportCsv(summary.rows()).split('\n').mid(1, 2),
             QByteArrayList({"Meera Shah,+,2,2,100.00,1.5", "asha,+,2,1,50.00,5.0"}));
}

QTEST_APPLESS_MAIN(TestReport)
#include "tst_report.moc"
