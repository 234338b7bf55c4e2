// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The facts of each operation with one digit in each number of the fact they come from, the
// sets narrowed to tables, which problems are facts and where each stands in its table.
#include "drillmath.h"
#include "facts.h"
#include "numbertext.h"

#include <QTest>
#include <set>

using arithmetic::Operation;
using arithmetic::Problem;

// QTest::addColumn and QFETCH carry a column's value through Qt's metatype system, so Problem has
// to be declared to it before any table below can use it as a column type.
Q_DECLARE_METATYPE(Problem)

class TestFacts : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the
    // table, then the test runs once for each row. Renaming one without the other would break the
    // pair.
    void everyOperationsFacts_data();
    void everyOperationsFacts();
    void narrowedToTables_data();
    void narrowedToTables();
    void whichProblemsAreFacts_data();
    void whichProblemsAreFacts();
    void everyPlaceHoldsItsFact_data();
    void everyPlaceHoldsItsFact();
};

// The operation travels as an int and is cast back in the test, so the enum itself needs no
// metatype declaration.
void TestFacts::everyOperationsFacts_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("largestFirst");
    QTest::addColumn<int>("largestSecond");
    QTest::addColumn<int>("smallestSecond");
    QTest::newRow("+") << int(Operation::Add) << 100 << qint64(9) << 9 << 0;
    // The teens up to 9 + 9 = 18 are minuends too.
    QTest::newRow("-") << int(Operation::Subtract) << 100 << qint64(18) << 9 << 0;
    QTest::newRow("X") << int(Operation::Multiply) << 100 << qint64(9) << 9 << 0;
    // Ten answers, 0 to 9, times nine divisors, 1 to 9, make 90. The largest dividend is 9 X 9 =
    // 81.
    QTest::newRow("÷") << int(Operation::Divide) << 90 << qint64(81) << 9 << 1;
}

// Each set holds its count of different facts, every one with an answer from 0 to 9, and is a
// fact by isFact.
void TestFacts::everyOperationsFacts() {
    QFETCH(int, operation);
    QFETCH(int, count);
    QFETCH(qint64, largestFirst);
    QFETCH(int, largestSecond);
    QFETCH(int, smallestSecond);
    const auto chosen = static_cast<Operation>(operation);
    const std::vector<Problem> facts = arithmetic::factsOf(chosen);
    QCOMPARE(qsizetype(facts.size()), qsizetype(count));
    // The set drops duplicates, so a size equal to the count means that no fact is listed twice.
    // The size check before it could not tell 100 different facts from 99 and a repeat.
    QCOMPARE(qsizetype(std::set<Problem>(facts.begin(), facts.end()).size()), qsizetype(count));
    qint64 first = 0;
    int second = 9;
    std::set<qint64> answers;
    for (const Problem& fact : facts) {
        QCOMPARE(fact.operation, chosen);
        QVERIFY(arithmetic::isFact(fact));
        first = std::max(first, qint64(fact.first));
        second = std::max(second, int(fact.second));
        QVERIFY(fact.second >= smallestSecond);
        // The answer is judged as text: at most two characters with no point and no minus sign
        // rules out fractions and negative numbers, while the largest answers, 18 for + and 81 for
        // X, still fit.
        const QString answer =
            platform::plainText(arithmetic::answerFor(chosen, double(fact.first), fact.second));
        QVERIFY2(answer.size() <= 2 && !answer.contains(u'.') && !answer.contains(u'-'),
                 qPrintable(answer));
        answers.insert(answer.toLongLong());
    }
    QCOMPARE(first, largestFirst);
    QCOMPARE(second, largestSecond);
    // Sums and products go beyond one digit, so this stricter check is kept to - and ÷. Comparing
    // whole sets catches a digit that never occurs as well as an answer that is too large.
    if (chosen == Operation::Subtract || chosen == Operation::Divide) {
        // Inverses: every answer is a digit, and each digit is an answer.
        QCOMPARE(answers, (std::set<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

void TestFacts::narrowedToTables_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QList<int>>("tables");
    QTest::addColumn<int>("count");
    QTest::addColumn<Problem>("inside");
    QTest::addColumn<Problem>("outside"); // of another operation where none is left out
    // 2 X b and a X 2 meet once, at 2 X 2.
    QTest::newRow("X, the table of 2")
        << int(Operation::Multiply) << QList<int>{2} << 19 << Problem{Operation::Multiply, 7, 2}
        << Problem{Operation::Multiply, 7, 8};
    // A fact belongs when either of its two digits is a chosen table. Seven digits are left
    // unchosen, so 7 X 7 = 49 of the 100 facts drop out and 51 stay.
    QTest::newRow("X, the tables of 2, 5 and 9")
        << int(Operation::Multiply) << QList<int>{2, 5, 9} << 51
        << Problem{Operation::Multiply, 5, 8} << Problem{Operation::Multiply, 7, 8};
    // 14 ÷ 2 and 14 ÷ 7 both come from 7 X 2.
    QTest::newRow("÷, the table of 2")
        << int(Operation::Divide) << QList<int>{2} << 18 << Problem{Operation::Divide, 14, 7}
        << Problem{Operation::Divide, 56, 7};
    // Dividing by 0 is no fact, so the table of 0 is only the 9 of 0 ÷ b.
    QTest::newRow("÷, the table of 0")
        << int(Operation::Divide) << QList<int>{0} << 9 << Problem{Operation::Divide, 0, 3}
        << Problem{Operation::Divide, 6, 3};
    // The digits of a subtraction are its answer and its second number. 15 - 8 = 7 is in through
    // its answer; 15 - 9 = 6 has neither digit equal to 7. The count is 10 + 10 - 1 = 19.
    QTest::newRow("-, the table of 7")
        << int(Operation::Subtract) << QList<int>{7} << 19 << Problem{Operation::Subtract, 15, 8}
        << Problem{Operation::Subtract, 15, 9};
    QTest::newRow("+, every table")
        << int(Operation::Add) << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << 100
        << Problem{Operation::Add, 9, 9} << Problem{Operation::Multiply, 0, 0};
}

void TestFacts::narrowedToTables() {
    QFETCH(int, operation);
    QFETCH(QList<int>, tables);
    QFETCH(int, count);
    QFETCH(Problem, inside);
    QFETCH(Problem, outside);
    arithmetic::FactTables chosen;
    for (const int table : tables) {
        chosen.set(std::size_t(table));
    }
    const std::vector<Problem> facts =
        arithmetic::factsOf(static_cast<Operation>(operation), chosen);
    QCOMPARE(qsizetype(facts.size()), qsizetype(count));
    QVERIFY(std::ranges::find(facts, inside) != facts.end());
    // The row with every table leaves no fact out, so its outside problem belongs to another
    // operation and this check is passed over.
    if (outside.operation == static_cast<Operation>(operation)) {
        QVERIFY(std::ranges::find(facts, outside) == facts.end());
    }
}

void TestFacts::whichProblemsAreFacts_data() {
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<bool>("fact");
    // Where a fact stands in its table (a, b); none for a problem that is no fact.
    QTest::addColumn<int>("a");
    // For + and X, a and b are the two numbers as written. For - and ÷, a is the answer and b the
    // second number, so 15 - 7 stands at (8, 7) and 8 ÷ 2 at (4, 2).
    QTest::addColumn<int>("b");
    QTest::newRow("0 + 0") << Problem{Operation::Add, 0, 0} << true << 0 << 0;
    QTest::newRow("10 + 3") << Problem{Operation::Add, 10, 3} << false << -1 << -1;
    QTest::newRow("15 - 7") << Problem{Operation::Subtract, 15, 7} << true << 8 << 7;
    QTest::newRow("18 - 9") << Problem{Operation::Subtract, 18, 9} << true << 9 << 9;
    QTest::newRow("5 - 5") << Problem{Operation::Subtract, 5, 5} << true << 0 << 5;
    // The second number is a digit here but the answer is not; 15 - 10 below is the opposite case,
    // an answer of 5 with a second number too large. Both must be digits.
    QTest::newRow("19 - 9, an answer of 10")
        << Problem{Operation::Subtract, 19, 9} << false << -1 << -1;
    QTest::newRow("3 - 8, below 0") << Problem{Operation::Subtract, 3, 8} << false << -1 << -1;
    QTest::newRow("15 - 10") << Problem{Operation::Subtract, 15, 10} << false << -1 << -1;
    QTest::newRow("9 X 9") << Problem{Operation::Multiply, 9, 9} << true << 9 << 9;
    QTest::newRow("7 X 8") << Problem{Operation::Multiply, 7, 8} << true << 7 << 8;
    QTest::newRow("9 X 10") << Problem{Operation::Multiply, 9, 10} << false << -1 << -1;
    QTest::newRow("8 ÷ 2") << Problem{Operation::Divide, 8, 2} << true << 4 << 2;
    QTest::newRow("81 ÷ 9") << Problem{Operation::Divide, 81, 9} << true << 9 << 9;
    QTest::newRow("0 ÷ 7") << Problem{Operation::Divide, 0, 7} << true << 0 << 7;
    QTest::newRow("9 ÷ 4, not whole") << Problem{Operation::Divide, 9, 4} << false << -1 << -1;
    QTest::newRow("90 ÷ 9, an answer of 10")
        << Problem{Operation::Divide, 90, 9} << false << -1 << -1;
    QTest::newRow("5 ÷ 0") << Problem{Operation::Divide, 5, 0} << false << -1 << -1;
    QTest::newRow("0 ÷ 0") << Problem{Operation::Divide, 0, 0} << false << -1 << -1;
    QTest::newRow("a negative number") << Problem{Operation::Add, -1, 3} << false << -1 << -1;
}

void TestFacts::whichProblemsAreFacts() {
    QFETCH(Problem, problem);
    QFETCH(bool, fact);
    QFETCH(int, a);
    QFETCH(int, b);
    QCOMPARE(arithmetic::isFact(problem), fact);
    const std::optional<arithmetic::FactPlace> place = arithmetic::placeOf(problem);
    // isFact and placeOf must agree on each problem. The -1 values of the rows without a fact are
    // never compared, since a and b are read only when there is a place.
    QCOMPARE(place.has_value(), fact);
    if (place) {
        QCOMPARE(*place, (arithmetic::FactPlace{a, b}));
        // Going from the problem to its place and back must give the same problem, which ties
        // factAt to placeOf.
        QCOMPARE(arithmetic::factAt(problem.operation, *place), std::optional<Problem>(problem));
    }
}

void TestFacts::everyPlaceHoldsItsFact_data() {
    QTest::addColumn<int>("operation");
    QTest::newRow("+") << int(Operation::Add);
    QTest::newRow("-") << int(Operation::Subtract);
    QTest::newRow("X") << int(Operation::Multiply);
    QTest::newRow("÷") << int(Operation::Divide);
}

// The table's places hold every fact of the operation once, and nothing outside 0 to 9.
void TestFacts::everyPlaceHoldsItsFact() {
    QFETCH(int, operation);
    const auto chosen = static_cast<Operation>(operation);
    std::set<Problem> held;
    // The loops run one step past each edge, so -1 and 10 test the refusal of places outside the
    // table: 12 X 12 = 144 places are tried, of which 100 are inside.
    for (int a = -1; a <= 10; ++a) {
        for (int b = -1; b <= 10; ++b) {
            const std::optional<Problem> fact = arithmetic::factAt(chosen, {a, b});
            const bool inside = a >= 0 && a <= 9 && b >= 0 && b <= 9;
            // Column b = 0 is empty for ÷ because it would mean dividing by 0. That leaves the 90
            // places with b from 1 to 9.
            if (!inside || (chosen == Operation::Divide && b == 0)) {
                QVERIFY2(!fact, qPrintable(QStringLiteral("%1, %2").arg(a).arg(b)));
                continue;
            }
            QVERIFY(fact);
            // Each fact must lead back to the very place it came from, so two places cannot hold
            // the same fact.
            QCOMPARE(arithmetic::placeOf(*fact), std::optional(arithmetic::FactPlace{a, b}));
            held.insert(*fact);
        }
    }
    const std::vector<Problem> facts = arithmetic::factsOf(chosen);
    // Equal sets show both directions at once: no fact from factsOf lacks a place, and no place
    // holds a fact that factsOf leaves out.
    QCOMPARE(held, std::set<Problem>(facts.begin(), facts.end()));
}

// The appless main creates no application object; these tests only call functions and compare
// results, with no event loop.
QTEST_APPLESS_MAIN(TestFacts)
#include "tst_facts.moc"
