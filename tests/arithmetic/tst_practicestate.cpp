// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A learner's state of each fact from their tries: unseen, being learned, fluent (right in time
// in 2 of the last 3 and right the last time) or missed, at the fluency time the teacher set;
// what is kept of problems that are no facts; and when each was last asked.
#include "practicestate.h"

#include <QTest>

using arithmetic::FactState;
using arithmetic::Operation;
using arithmetic::PracticeState;
using arithmetic::Problem;

Q_DECLARE_METATYPE(FactState)

namespace {

// Tries written as tenths of a second, a wrong one as "x": "20 x 75".
void addTries(PracticeState& state, const Problem& problem, const QString& tries) {
    for (const QString& attempt : tries.split(u' ', Qt::SkipEmptyParts)) {
        const bool right = attempt != u"x";
        state.add(problem, right, right ? attempt.toLongLong() : 30);
    }
}

} // namespace

class TestPracticeState : public QObject {
    Q_OBJECT
private slots:
    void stateOfAFact_data();
    void stateOfAFact();
    void everFluentStays();
    void problemsThatAreNoFactsAreKeptWhileMissed();
    void checksAreCounted();
};

void TestPracticeState::stateOfAFact_data() {
    QTest::addColumn<int>("fluentTenths");
    QTest::addColumn<QString>("tries");
    QTest::addColumn<FactState>("state");
    QTest::newRow("never asked") << 60 << "" << FactState::Unseen;
    QTest::newRow("wrong") << 60 << "x" << FactState::Missed;
    QTest::newRow("right in 2 s once") << 60 << "20" << FactState::BeingLearned;
    QTest::newRow("right in 2 s twice") << 60 << "20 20" << FactState::Fluent;
    QTest::newRow("right in time, then wrong") << 60 << "20 20 x" << FactState::Missed;
    QTest::newRow("2 of 3 in time, right last") << 60 << "20 x 20" << FactState::Fluent;
    QTest::newRow("2 of 3 in time, slow last") << 60 << "20 20 80" << FactState::Fluent;
    QTest::newRow("slow twice") << 60 << "80 80" << FactState::BeingLearned;
    QTest::newRow("in time once, slow last") << 60 << "20 80" << FactState::BeingLearned;
    QTest::newRow("only the last 3 count") << 60 << "20 20 x 80 80" << FactState::BeingLearned;
    QTest::newRow("fluent again in the last 3") << 60 << "x x x 20 20" << FactState::Fluent;
    QTest::newRow("exactly the fluency time") << 60 << "60 60" << FactState::Fluent;
    QTest::newRow("a tenth over it") << 60 << "61 60" << FactState::BeingLearned;
    QTest::newRow("3 s for older children") << 30 << "40 40" << FactState::BeingLearned;
    QTest::newRow("20 s, the longest") << 200 << "150 190" << FactState::Fluent;
}

void TestPracticeState::stateOfAFact() {
    QFETCH(int, fluentTenths);
    QFETCH(QString, tries);
    QFETCH(FactState, state);
    PracticeState learner(fluentTenths);
    const Problem fact{Operation::Multiply, 7, 8};
    addTries(learner, fact, tries);
    QCOMPARE(learner.stateOf(fact), state);
    // Other facts stay as they were.
    QCOMPARE(learner.stateOf(Problem{Operation::Multiply, 8, 7}), FactState::Unseen);
    QCOMPARE(learner.stateOf(Problem{Operation::Add, 7, 8}), FactState::Unseen);
}

// A fact once fluent is no longer new, whatever comes after: it counts among the facts being
// learned only until then.
void TestPracticeState::everFluentStays() {
    PracticeState learner;
    const Problem fact{Operation::Add, 3, 4};
    addTries(learner, fact, u"x 20"_qs);
    QVERIFY(!learner.historyOf(fact)->everFluent);
    addTries(learner, fact, u"20"_qs);
    QVERIFY(learner.historyOf(fact)->everFluent);
    addTries(learner, fact, u"x x x"_qs);
    QCOMPARE(learner.stateOf(fact), FactState::Missed);
    QVERIFY(learner.historyOf(fact)->everFluent);
    QCOMPARE(learner.historyOf(fact)->inTimeInARow, 0);
    addTries(learner, fact, u"20 80 20 20"_qs);
    QCOMPARE(learner.historyOf(fact)->inTimeInARow, 2);
}

// A problem of more digits is asked again only while missed; right, it is forgotten.
void TestPracticeState::problemsThatAreNoFactsAreKeptWhileMissed() {
    PracticeState learner;
    const Problem sum{Operation::Add, 37, 5};
    learner.add(sum, true, 40);
    QCOMPARE(learner.historyOf(sum), nullptr);
    learner.add(sum, false, 40);
    QCOMPARE(learner.stateOf(sum), FactState::Missed);
    learner.add(sum, false, 40);
    QCOMPARE(learner.historyOf(sum)->count, 2);
    learner.add(sum, true, 40);
    QCOMPARE(learner.historyOf(sum), nullptr);
    QCOMPARE(learner.histories().size(), std::size_t(0));
}

void TestPracticeState::checksAreCounted() {
    PracticeState learner;
    const Problem first{Operation::Add, 1, 1};
    const Problem second{Operation::Subtract, 12, 5};
    learner.add(first, true, 10);
    learner.add(second, false, 10);
    learner.add(Problem{Operation::Add, 11, 11}, true, 10);
    learner.add(first, true, 10);
    QCOMPARE(learner.checks(), 4);
    QCOMPARE(learner.historyOf(first)->lastCheck, 4);
    QCOMPARE(learner.historyOf(second)->lastCheck, 2);
}

QTEST_APPLESS_MAIN(TestPracticeState)
#include "tst_practicestate.moc"
