// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The choice of the next problem in practice, run against scripted learners: a missed or slow
// fact comes back after 2 to 4 other problems, in the order missed; a fact right in time comes
// back later; no fact twice within 2 problems and never more than 3 new facts at once over
// long runs; once every fact is fluent the review covers the set evenly; and a missed problem
// of more digits comes back too.
#include "facts.h"
#include "practicechoice.h"

#include <QTest>
#include <cmath>
#include <functional>
#include <random>
#include <set>

using arithmetic::FactState;
using arithmetic::Operation;
using arithmetic::PracticeRule;
using arithmetic::PracticeState;
using arithmetic::Problem;

namespace {

// How the scripted learner answers the problem shown at a step (counted from 1).
struct Answer {
    bool right = true;
    qint64 tenths = 20;
    // Next pressed without a Check: nothing is added to the state.
    bool skipped = false;
};
using Learner = std::function<Answer(int step, const Problem& problem)>;

const Answer inTwoSeconds{true, 20};
const Answer wrong{false, 40};
const Answer slowly{true, 80};

// The problems shown, one per step, the chooser seeded anew from the seed at each.
std::vector<Problem> practise(std::span<const Problem> facts, PracticeState& state, int steps,
                              quint64 seed, const Learner& learner,
                              const std::function<void(const PracticeState&)>& after = {}) {
    std::vector<Problem> shown;
    for (int step = 1; step <= steps; ++step) {
        const auto recent = std::span(shown).last(std::min<std::size_t>(shown.size(), 2));
        const Problem problem =
            arithmetic::nextFact(facts, state, recent, seed * 1'000'003 + quint64(step));
        shown.push_back(problem);
        const Answer answer = learner(step, problem);
        if (!answer.skipped) {
            state.add(problem, answer.right, answer.tenths);
        }
        if (after) {
            after(state);
        }
    }
    return shown;
}

// A learner who has every fact of the set fluent: each right in 2 s twice, a round apart.
PracticeState fluentLearner(std::span<const Problem> facts, qint64 fluentTenths = 60) {
    PracticeState state(fluentTenths);
    for (int round = 0; round < 2; ++round) {
        for (const Problem& fact : facts) {
            state.add(fact, true, 20);
        }
    }
    return state;
}

// The step at which the problem of the step is shown next, or 0.
int returnOf(const std::vector<Problem>& shown, int step) {
    for (std::size_t later = std::size_t(step); later < shown.size(); ++later) {
        if (shown[later] == shown[std::size_t(step - 1)]) {
            return int(later) + 1;
        }
    }
    return 0;
}

qint64 newFactsBeingLearned(std::span<const Problem> facts, const PracticeState& state) {
    return std::ranges::count_if(facts, [&state](const Problem& fact) {
        const PracticeState::History* history = state.historyOf(fact);
        return history && !history->everFluent;
    });
}

std::vector<Problem> factsNamed(const QString& set) {
    if (set == u"three") {
        return {{Operation::Add, 1, 1}, {Operation::Add, 2, 2}, {Operation::Add, 3, 3}};
    }
    if (set.startsWith(u"tables")) {
        arithmetic::FactTables tables;
        for (const QString& table : set.sliced(7).split(u',')) {
            tables.set(table.toULongLong());
        }
        return arithmetic::factsOf(Operation::Multiply, tables);
    }
    const std::pair<const char16_t*, Operation> operations[]{{u"+", Operation::Add},
                                                             {u"-", Operation::Subtract},
                                                             {u"X", Operation::Multiply},
                                                             {u"÷", Operation::Divide}};
    for (const auto& [name, operation] : operations) {
        if (set == QStringView(name)) {
            return arithmetic::factsOf(operation);
        }
    }
    qFatal("no such set of facts");
}

// The value of chi-square with the degrees of freedom that is exceeded by chance only once in
// a hundred (Wilson and Hilferty's approximation).
double chiSquareOnePercent(double freedom) {
    const double z = 2.326;
    const double spread = 2 / (9 * freedom);
    return freedom * std::pow(1 - spread + z * std::sqrt(spread), 3);
}

} // namespace

class TestPracticeChoice : public QObject {
    Q_OBJECT
private slots:
    void missedComesBack_data();
    void missedComesBack();
    void rightInTimeComesBackLater_data();
    void rightInTimeComesBackLater();
    void longRunsKeepTheRules_data();
    void longRunsKeepTheRules();
    void reviewCoversTheSet_data();
    void reviewCoversTheSet();
    void sameStateAndSeedSameChoice();
    void missedProblemOfMoreDigits();
};

void TestPracticeChoice::missedComesBack_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("fluentAtFirst");
    QTest::addColumn<QList<int>>("missed");
    QTest::addColumn<QList<int>>("slow");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("missed at 10, a new learner")
        << "X" << false << QList<int>{10} << QList<int>{} << quint64(1);
    QTest::newRow("missed at 10, another seed")
        << "X" << false << QList<int>{10} << QList<int>{} << quint64(2);
    QTest::newRow("missed at 10, every fact fluent")
        << "X" << true << QList<int>{10} << QList<int>{} << quint64(1);
    QTest::newRow("missed at 10 under -")
        << "-" << false << QList<int>{10} << QList<int>{} << quint64(3);
    QTest::newRow("missed at 10 under ÷")
        << "÷" << true << QList<int>{10} << QList<int>{} << quint64(4);
    QTest::newRow("missed at 10, the table of 2")
        << "tables 2" << false << QList<int>{10} << QList<int>{} << quint64(5);
    QTest::newRow("two missed, 10 and 11")
        << "X" << false << QList<int>{10, 11} << QList<int>{} << quint64(1);
    QTest::newRow("two missed, 10 and 12")
        << "X" << true << QList<int>{10, 12} << QList<int>{} << quint64(6);
    QTest::newRow("three missed in a row")
        << "X" << false << QList<int>{10, 11, 12} << QList<int>{} << quint64(7);
    QTest::newRow("missed again when it comes back")
        << "X" << true << QList<int>{10, 13} << QList<int>{} << quint64(8);
    QTest::newRow("slow at 10") << "X" << false << QList<int>{} << QList<int>{10} << quint64(1);
    QTest::newRow("missed at 10, slow at 11")
        << "+" << true << QList<int>{10} << QList<int>{11} << quint64(9);
}

// Each fact answered wrong (or slowly) is shown again 3 to 5 steps later, after 2 to 4 other
// problems, and the facts come back in the order they were missed.
void TestPracticeChoice::missedComesBack() {
    QFETCH(QString, set);
    QFETCH(bool, fluentAtFirst);
    QFETCH(QList<int>, missed);
    QFETCH(QList<int>, slow);
    QFETCH(quint64, seed);
    const std::vector<Problem> facts = factsNamed(set);
    PracticeState state = fluentAtFirst ? fluentLearner(facts) : PracticeState();
    const std::vector<Problem> shown =
        practise(facts, state, 40, seed, [&](int step, const Problem&) {
            return missed.contains(step) ? wrong : slow.contains(step) ? slowly : inTwoSeconds;
        });
    QList<int> marked = missed + slow;
    std::ranges::sort(marked);
    int lastReturn = 0;
    for (const int step : marked) {
        const int back = returnOf(shown, step);
        QVERIFY2(back >= step + 1 + PracticeRule::spacing &&
                     back <= step + 1 + PracticeRule::longestReturn,
                 qPrintable(
                     QStringLiteral("the fact of problem %1 came back at %2").arg(step).arg(back)));
        QVERIFY2(back > lastReturn, "not in the order missed");
        lastReturn = back;
    }
}

void TestPracticeChoice::rightInTimeComesBackLater_data() {
    QTest::addColumn<int>("fluentTenths");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<bool>("rightFirst"); // the fact right at 10, the missed one at 11
    QTest::addColumn<bool>("later");
    QTest::newRow("2.0 s of 6 s, then one missed") << 60 << 20 << true << true;
    QTest::newRow("one missed, then 2.0 s of 6 s") << 60 << 20 << false << true;
    QTest::newRow("2.0 s of 3 s") << 30 << 20 << true << true;
    // Slower than the fluency time: back as soon as a missed fact.
    QTest::newRow("4.0 s of 3 s, slow") << 30 << 40 << true << false;
}

// A new fact answered right within the fluency time waits longer than a missed one: it comes
// back after the missed one does, after more than 4 other problems.
void TestPracticeChoice::rightInTimeComesBackLater() {
    QFETCH(int, fluentTenths);
    QFETCH(int, tenths);
    QFETCH(bool, rightFirst);
    QFETCH(bool, later);
    const std::vector<Problem> facts = arithmetic::factsOf(Operation::Multiply);
    PracticeState state = fluentLearner(std::span(facts).first(90), fluentTenths);
    const int rightAt = rightFirst ? 10 : 11;
    const int missedAt = rightFirst ? 11 : 10;
    const std::vector<Problem> shown =
        practise(facts, state, 40, 11, [&](int step, const Problem& problem) {
            if (step == rightAt || step == missedAt) {
                // The facts of these two steps are new ones: the rest were fluent.
                if (state.stateOf(problem) != FactState::Unseen) {
                    qFatal("a fact asked at %d was not new", step);
                }
                return step == rightAt ? Answer{true, tenths} : wrong;
            }
            return inTwoSeconds;
        });
    const int rightBack = returnOf(shown, rightAt);
    const int missedBack = returnOf(shown, missedAt);
    QVERIFY(missedBack >= missedAt + 3 && missedBack <= missedAt + 5);
    if (later) {
        QVERIFY2(
            rightBack == 0 ||
                (rightBack > missedBack && rightBack - rightAt - 1 > PracticeRule::longestReturn),
            qPrintable(
                QStringLiteral("back at %1, the missed one at %2").arg(rightBack).arg(missedBack)));
    } else {
        QVERIFY2(rightBack >= rightAt + 3 && rightBack <= rightAt + 5,
                 qPrintable(QStringLiteral("back at %1").arg(rightBack)));
    }
}

void TestPracticeChoice::longRunsKeepTheRules_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("learner");
    QTest::addColumn<quint64>("seed");
    for (const char* set : {"X", "+", "-", "÷", "tables 2", "tables 0,5", "three"}) {
        for (const char* learner : {"mixed", "right in time", "always wrong", "slow", "skips"}) {
            QTest::addRow("%s, %s", set, learner)
                << QString::fromUtf8(set) << QString::fromUtf8(learner)
                << quint64(qHash(QByteArray(set) + learner));
        }
    }
}

// Over 10,000 problems no fact is shown twice within 2 problems, and never more than 3 facts
// are new at once, whatever the learner does.
void TestPracticeChoice::longRunsKeepTheRules() {
    QFETCH(QString, set);
    QFETCH(QString, learner);
    QFETCH(quint64, seed);
    const std::vector<Problem> facts = factsNamed(set);
    std::mt19937_64 chance(seed);
    const Learner answers = [&](int, const Problem&) {
        const double draw = std::uniform_real_distribution<>(0, 1)(chance);
        if (learner == u"right in time") {
            return inTwoSeconds;
        }
        if (learner == u"always wrong") {
            return wrong;
        }
        if (learner == u"slow") {
            return slowly;
        }
        if (learner == u"skips" && draw < 0.2) {
            return Answer{true, 0, true};
        }
        return draw < 0.3 ? wrong : draw < 0.5 ? slowly : Answer{true, qint64(10 + draw * 50)};
    };
    PracticeState state;
    qint64 mostNew = 0;
    const std::vector<Problem> shown =
        practise(facts, state, 10'000, seed, answers, [&](const PracticeState& now) {
            mostNew = std::max(mostNew, newFactsBeingLearned(facts, now));
        });
    QVERIFY2(mostNew <= PracticeRule::newAtOnce, qPrintable(QString::number(mostNew)));
    for (std::size_t step = 0; step < shown.size(); ++step) {
        for (std::size_t before = 1; before <= 2 && before <= step; ++before) {
            QVERIFY2(shown[step] != shown[step - before],
                     qPrintable(QStringLiteral("problem %1 repeats problem %2")
                                    .arg(step + 1)
                                    .arg(step + 1 - before)));
        }
    }
    if (learner == u"right in time") {
        // Every fact of the set was reached, and is fluent.
        for (const Problem& fact : facts) {
            QCOMPARE(state.stateOf(fact), FactState::Fluent);
        }
    }
}

void TestPracticeChoice::reviewCoversTheSet_data() {
    QTest::addColumn<QString>("set");
    QTest::newRow("X") << "X";
    QTest::newRow("÷") << "÷";
    QTest::newRow("the table of 5") << "tables 5";
}

// With every fact fluent and kept so, 10,000 problems ask each fact about as often as the
// others (a chi-square test of even counts, at one per cent), in an order that does not repeat.
void TestPracticeChoice::reviewCoversTheSet() {
    QFETCH(QString, set);
    const std::vector<Problem> facts = factsNamed(set);
    PracticeState state = fluentLearner(facts);
    const int steps = 10'000;
    const std::vector<Problem> shown =
        practise(facts, state, steps, 2026, [](int, const Problem&) { return inTwoSeconds; });
    std::map<Problem, int> counts;
    for (const Problem& problem : shown) {
        ++counts[problem];
    }
    QCOMPARE(counts.size(), facts.size());
    const double expected = double(steps) / double(facts.size());
    double chiSquare = 0;
    for (const auto& [fact, count] : counts) {
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    const double limit = chiSquareOnePercent(double(facts.size() - 1));
    QVERIFY2(chiSquare < limit, qPrintable(QStringLiteral("%1 >= %2").arg(chiSquare).arg(limit)));
    // Not one round over and over: the child would learn the order, not the facts.
    const auto round = std::ptrdiff_t(facts.size());
    QVERIFY(!std::equal(shown.begin(), shown.begin() + round, shown.begin() + round));
}

// The choice is a function of the set, the state, the problem on screen and the seed alone.
void TestPracticeChoice::sameStateAndSeedSameChoice() {
    const std::vector<Problem> facts = arithmetic::factsOf(Operation::Add);
    PracticeState state;
    practise(facts, state, 300, 5,
             [](int step, const Problem&) { return step % 4 ? inTwoSeconds : wrong; });
    std::set<Problem> chosen;
    for (quint64 seed = 0; seed < 50; ++seed) {
        const Problem once = arithmetic::nextFact(facts, state, {}, seed);
        QCOMPARE(arithmetic::nextFact(facts, state, {}, seed), once);
        chosen.insert(once);
    }
    // The seed does choose: among the facts due for review the draw differs.
    QVERIFY(chosen.size() > 1);
}

// More digits than facts have: a missed problem of the operation comes back once 2 other
// problems have passed, the first missed first, while its numbers fit the digits chosen.
void TestPracticeChoice::missedProblemOfMoreDigits() {
    PracticeState state;
    const Problem first{Operation::Add, 37, 5};
    const Problem second{Operation::Add, 64, 8};
    const std::array<std::int64_t, 2> twoAndOne{100, 10};
    state.add(Problem{Operation::Add, 12, 3}, true, 30);
    state.add(first, false, 30);
    state.add(second, false, 30);
    QCOMPARE(arithmetic::missedProblemDue(state, Operation::Add, twoAndOne, {}), std::nullopt);
    state.add(Problem{Operation::Add, 50, 1}, true, 30);
    QCOMPARE(arithmetic::missedProblemDue(state, Operation::Add, twoAndOne, {}), first);
    // Not under another operation, nor for digits its numbers do not fit, nor while on screen.
    QCOMPARE(arithmetic::missedProblemDue(state, Operation::Multiply, twoAndOne, {}), std::nullopt);
    QCOMPARE(arithmetic::missedProblemDue(state, Operation::Add, {10, 10}, {}), std::nullopt);
    QCOMPARE(arithmetic::missedProblemDue(state, Operation::Add, twoAndOne, std::array{first}),
             std::nullopt);
    state.add(first, true, 30);
    QCOMPARE(arithmetic::missedProblemDue(state, Operation::Add, twoAndOne, {}), second);
    state.add(second, true, 30);
    QCOMPARE(arithmetic::missedProblemDue(state, Operation::Add, twoAndOne, {}), std::nullopt);
}

QTEST_APPLESS_MAIN(TestPracticeChoice)
#include "tst_practicechoice.moc"
