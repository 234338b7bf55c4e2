// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the teacher's report: the figures of the fixture records by learner and operation
// (problems, right, percentage, median seconds) as a table and as CSV, records added file by
// file, and every kind of text that is no record refused with the line at fault.
#include "lessonreports.h"
#include "recordline.h"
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

} // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void figuresOfOneRecord();
    void recordsAddUp();
    void asCsv();
    void headerAlone();
    void noRecord_data();
    void noRecord();
    void learnersNamesAreShownNotRun();
};

void TestReport::figuresOfOneRecord() {
    lab::Summary summary;
    QCOMPARE(summary.add(fixture("lesson1.csv")), std::nullopt);
    // asha, +: 3 of 4 right; the median of 2.0, 3.0, 4.0 and 10.5 is halfway between 3.0 and
    // 4.0. ravi, x: the median of 1.0 and 7.3 is 4.15, rounded up.
    QCOMPARE(lab::reportTable(summary.rows()),
             QStringLiteral("learner  operation  problems  right  % right  median seconds\n"
                            "asha     +                 4      3    75.00             3.5\n"
                            "asha     -                 1      1   100.00             6.1\n"
                            "ravi     x                 2      1    50.00             4.2\n"
                            "ravi     /                 1      0     0.00            12.3\n"));
}

void TestReport::recordsAddUp() {
    lab::Summary summary;
    QCOMPARE(summary.add(fixture("lesson1.csv")), std::nullopt);
    QCOMPARE(summary.add(fixture("lesson2.csv")), std::nullopt);
    QCOMPARE(lab::reportTable(summary.rows()), QString::fromUtf8(lessonsReportTable));
}

void TestReport::asCsv() {
    lab::Summary summary;
    QCOMPARE(summary.add(fixture("lesson1.csv")), std::nullopt);
    QCOMPARE(summary.add(fixture("lesson2.csv")), std::nullopt);
    QCOMPARE(lab::reportCsv(summary.rows()), QByteArray(lessonsReportCsv));
}

// A record made by a start without a Check yet holds its header alone.
void TestReport::headerAlone() {
    lab::Summary summary;
    QCOMPARE(summary.add(lab::recordHeader()), std::nullopt);
    QCOMPARE(lab::reportTable(summary.rows()),
             QStringLiteral("learner  operation  problems  right  % right  median seconds\n"));
}

void TestReport::noRecord_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault");
    const QByteArray header = lab::recordHeader();
    const QByteArray good = "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42,1,4.0\n";
    QTest::newRow("empty") << QByteArray() << "line 1 is not the header";
    QTest::newRow("the settings file")
        << QByteArray("[Settings]\nMainLeft=1000\n") << "line 1 is not the header";
    QTest::newRow("another CSV") << QByteArray("name,score\nasha,3\n")
                                 << "line 1 is not the header";
    QTest::newRow("header with a column less")
        << QByteArray("time,user,language,operation,first,second,answer,correct,right\n")
        << "line 1 is not the header";
    QTest::newRow("a field missing")
        << header + good + "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,1,4.0\n"
        << "line 3 has 9 fields, not 10";
    QTest::newRow("a field too many")
        << header + "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,4,2,42,1,4.0\n"
        << "line 2 has 11 fields, not 10";
    QTest::newRow("an empty line") << header + "\n" + good << "line 2 has 1 fields";
    QTest::newRow("right is 2") << header +
                                       "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42,2,4.0\n"
                                << "line 2: \"2\" is no right";
    QTest::newRow("seconds negative")
        << header + "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42,1,-4.0\n"
        << "is no seconds";
    QTest::newRow("seconds with two decimals")
        << header + "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,42,42,1,4.25\n"
        << "is no seconds";
    QTest::newRow("an operation sign not written")
        << header + "2026-03-14T09:00:05+05:30,asha,Hindi,\xc3\xb7,8,2,4,4,1,4.0\n"
        << "is no operation";
    QTest::newRow("a language not written")
        << header + "2026-03-14T09:00:05+05:30,asha,Gujrati,+,37,5,42,42,1,4.0\n"
        << "is no language";
    QTest::newRow("a time without its offset")
        << header + "2026-03-14T09:00:05,asha,Hindi,+,37,5,42,42,1,4.0\n"
        << "is no time";
    QTest::newRow("no user") << header + "2026-03-14T09:00:05+05:30,,Hindi,+,37,5,42,42,1,4.0\n"
                             << "is no user";
    QTest::newRow("a number with a space")
        << header + "2026-03-14T09:00:05+05:30,asha,Hindi,+, 37,5,42,42,1,4.0\n"
        << "is no first";
    QTest::newRow("a quote never closed")
        << header + "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,\"42,42,1,4.0\n"
        << "line 2: a quote is never closed";
    QTest::newRow("text after a closing quote")
        << header + "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,\"4\"2,42,1,4.0\n"
        << "line 2: text follows a closing quote";
    QTest::newRow("a stray quote")
        << header + "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,4\"2,42,1,4.0\n"
        << "line 2: a stray quote";
    QTest::newRow("not UTF-8")
        << header + "2026-03-14T09:00:05+05:30,\xff\xfe,Hindi,+,37,5,42,42,1,4.0\n"
        << "not UTF-8";
    // The line count goes on through line breaks inside quotes.
    QTest::newRow("the fault after a two-line answer")
        << header + "2026-03-14T09:00:05+05:30,asha,Hindi,+,37,5,\"4\n2\",42,1,4.0\n" + "x\n"
        << "line 4 has 1 fields";
}

void TestReport::noRecord() {
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);
    lab::Summary summary;
    QCOMPARE(summary.add(fixture("lesson1.csv")), std::nullopt);
    const std::optional<QString> found = summary.add(text);
    QVERIFY2(found && found->contains(fault), qPrintable(found.value_or("taken for a record")));
    // Nothing of a refused text is counted.
    QCOMPARE(summary.rows().size(), std::size_t{4});
    QCOMPARE(summary.rows().front().problems, 4);
}

// A learner can edit their own record: their name reaches the teacher's terminal without its
// control characters, and the teacher's spreadsheet not as a formula.
void TestReport::learnersNamesAreShownNotRun() {
    lab::Summary summary;
    QCOMPARE(
        summary.add(lab::recordHeader() +
                    "2026-03-14T09:00:05+05:30,\"=HYPERLINK(\"\"x\"\")\",Hindi,+,3,5,8,8,1,4.0\n"
                    "2026-03-14T09:00:05+05:30,\x1b]0;owned\x07,Hindi,+,3,5,8,8,1,4.0\n"),
        std::nullopt);
    const QString table = lab::reportTable(summary.rows());
    QVERIFY(!table.contains(QChar(0x1b)) && !table.contains(QChar(0x07)));
    QVERIFY(table.contains(QChar(QChar::ReplacementCharacter) + QStringLiteral("]0;owned") +
                           QChar(QChar::ReplacementCharacter)));
    QVERIFY(lab::reportCsv(summary.rows()).contains("\"'=HYPERLINK(\"\"x\"\")\",+,1,1"));
}

QTEST_APPLESS_MAIN(TestReport)
#include "tst_report.moc"
