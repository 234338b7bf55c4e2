// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The days of a record's dates: counted as the calendar counts them, across leap days and
// centuries, back to the same date, and a date with a month or day out of range taken as the
// nearest.
#include "recorddays.h"

#include <QTest>

class TestRecordDays : public QObject {
    Q_OBJECT
private slots:
    void daysOfDates_data();
    void daysOfDates();
    void outOfRange_data();
    void outOfRange();
    void everyDayFollowsTheLast();
};

void TestRecordDays::daysOfDates_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<int>("day");
    QTest::newRow("the first day") << QByteArray("1970-01-01") << 0;
    QTest::newRow("the day before") << QByteArray("1969-12-31") << -1;
    QTest::newRow("a leap day of a year divided by 400") << QByteArray("2000-02-29") << 11016;
    QTest::newRow("the day after it") << QByteArray("2000-03-01") << 11017;
    QTest::newRow("a lesson") << QByteArray("2026-03-14") << 20526;
    QTest::newRow("no leap day in 2100") << QByteArray("2100-03-01") << 47541;
    QTest::newRow("the end of a year") << QByteArray("2024-12-31") << 20088;
}

void TestRecordDays::daysOfDates() {
    QFETCH(QByteArray, date);
    QFETCH(int, day);
    QCOMPARE(lab::dayOfDate(date), day);
    QCOMPARE(lab::dateOfDay(day), date);
}

void TestRecordDays::outOfRange_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("taken");
    QTest::newRow("month 0") << QByteArray("2026-00-14") << QByteArray("2026-01-14");
    QTest::newRow("month 13, day 40") << QByteArray("2026-13-40") << QByteArray("2026-12-31");
    QTest::newRow("day 0") << QByteArray("2026-03-00") << QByteArray("2026-03-01");
}

void TestRecordDays::outOfRange() {
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, taken);
    QCOMPARE(lab::dateOfDay(lab::dayOfDate(date)), taken);
}

// Every day of four centuries, leap days and all, is the day after the one before.
void TestRecordDays::everyDayFollowsTheLast() {
    const std::int32_t first = lab::dayOfDate("1900-01-01");
    const std::int32_t last = lab::dayOfDate("2300-01-01");
    for (std::int32_t day = first; day < last; ++day) {
        const QByteArray date = lab::dateOfDay(day);
        if (lab::dayOfDate(date) != day) {
            QFAIL(qPrintable(QStringLiteral("%1 is %2").arg(day).arg(QString::fromLatin1(date))));
        }
    }
    QCOMPARE(last - first, 146097);
}

QTEST_APPLESS_MAIN(TestRecordDays)
#include "tst_recorddays.moc"
