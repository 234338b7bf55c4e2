// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of a learner's tally under one operation: the median exact from the counts per tenth,
// short times and long ones alike; the bound on different long times, beyond which a Check is
// refused and nothing of it counted; and the files the Checks came from.
#include "tally.h"

#include <QTest>
#include <algorithm>
#include <vector>

class TestTally : public QObject {
    Q_OBJECT

private slots:
    void median_data();
    void median();
    void longTimesAreBounded();
    void sources();
};

void TestTally::median_data() {
    QTest::addColumn<std::vector<std::int64_t>>("tenths");
    QTest::addColumn<std::int64_t>("median");
    const std::int64_t longest = 999'999'999'999'999'9; // the record's most: 15 digits and a tenth
    QTest::newRow("one") << std::vector<std::int64_t>{40} << std::int64_t(40);
    QTest::newRow("odd") << std::vector<std::int64_t>{30, 10, 20} << std::int64_t(20);
    QTest::newRow("even, halfway")
        << std::vector<std::int64_t>{20, 30, 40, 105} << std::int64_t(35);
    QTest::newRow("even, halfway rounded up")
        << std::vector<std::int64_t>{73, 10} << std::int64_t(42);
    QTest::newRow("repeated") << std::vector<std::int64_t>{5, 5, 5, 9} << std::int64_t(5);
    QTest::newRow("zero") << std::vector<std::int64_t>{0, 0} << std::int64_t(0);
    QTest::newRow("one long") << std::vector<std::int64_t>{18000} << std::int64_t(18000);
    QTest::newRow("the middle among the long ones")
        << std::vector<std::int64_t>{5000, 1023, 1024, 90000, 1024} << std::int64_t(1024);
    QTest::newRow("between a short and a long one")
        << std::vector<std::int64_t>{1023, 1025, 1, 2000} << std::int64_t(1024);
    QTest::newRow("the longest") << std::vector<std::int64_t>{longest, longest} << longest;
}

void TestTally::median() {
    QFETCH(std::vector<std::int64_t>, tenths);
    QFETCH(std::int64_t, median);
    lab::Tally tally;
    for (const std::int64_t time : tenths) {
        QVERIFY(tally.count(time % 2 == 0, time, 0));
    }
    QCOMPARE(tally.medianTenths(), median);
    QCOMPARE(tally.problems(), std::int64_t(tenths.size()));
    QCOMPARE(tally.right(),
             std::ranges::count_if(tenths, [](std::int64_t t) { return t % 2 == 0; }));
}

// A forged record can hold a different long time on every line: past the bound those are
// refused, while the times already kept, and every short one, still count.
void TestTally::longTimesAreBounded() {
    lab::Tally tally;
    for (std::size_t time = 0; time < lab::Tally::longTimesLimit; ++time) {
        QVERIFY(tally.count(true, lab::Tally::shortTenths + std::int64_t(time), 0));
    }
    QVERIFY(!tally.count(true, 999'999, 0));
    QVERIFY(tally.count(true, lab::Tally::shortTenths, 0));
    QVERIFY(tally.count(false, 3, 0));
    QCOMPARE(tally.problems(), std::int64_t(lab::Tally::longTimesLimit) + 2);
    QCOMPARE(tally.right(), std::int64_t(lab::Tally::longTimesLimit) + 1);
}

void TestTally::sources() {
    lab::Tally tally;
    for (const std::size_t source : {0, 0, 2, 2, 2, 5}) {
        QVERIFY(tally.count(true, 10, source));
    }
    const std::vector<lab::Tally::Source>& sources = tally.sources();
    QCOMPARE(sources.size(), std::size_t{3});
    QCOMPARE(sources[0].source, std::size_t{0});
    QCOMPARE(sources[0].problems, 2);
    QCOMPARE(sources[1].source, std::size_t{2});
    QCOMPARE(sources[1].problems, 3);
    QCOMPARE(sources[2].source, std::size_t{5});
    QCOMPARE(sources[2].problems, 1);
}

QTEST_APPLESS_MAIN(TestTally)
#include "tst_tally.moc"
