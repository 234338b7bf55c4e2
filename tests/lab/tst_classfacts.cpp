// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the teacher's pages are drawn from and how they write it: a learner's facts counted from
// their Checks as the practice judges them (each learner apart, the problems with more digits
// totalled, the fluent facts at the end of each day), the file names of the learners' pages
// and the text escaped for HTML.
#include "classfacts.h"
#include "pagenames.h"
#include "pagetext.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using arithmetic::FactPlace;
using arithmetic::FactState;
using arithmetic::Operation;

namespace {

lab::CountedCheck check(Operation operation, std::int64_t first, std::int64_t second, bool right,
                        std::int64_t tenths, std::int32_t day) {
    return {operation,
            first,
            second,
            int(QByteArray::number(first).size()),
            int(QByteArray::number(second).size()),
            right,
            tenths,
            day};
}

} // namespace

class TestClassFacts : public QObject {
    Q_OBJECT
private slots:
    void learnersApart();
    void statesAsThePracticeJudges();
    void otherProblemsTotalled();
    void pageNames_data();
    void pageNames();
    void escaped_data();
    void escaped();
};

// Each learner's Checks make their own states, however their lines are interleaved.
void TestClassFacts::learnersApart() {
    lab::ClassFacts facts(60);
    const QString asha = QStringLiteral("asha");
    const QString ravi = QStringLiteral("ravi");
    facts.counted(asha, check(Operation::Multiply, 7, 8, true, 20, 1));
    facts.counted(ravi, check(Operation::Multiply, 7, 8, false, 20, 1));
    facts.counted(asha, check(Operation::Multiply, 7, 8, true, 30, 2));
    QCOMPARE(facts.learners().size(), std::size_t(2));
    const lab::LearnerFacts& ashas = facts.learners().at(asha);
    const lab::LearnerFacts& ravis = facts.learners().at(ravi);
    QCOMPARE(ashas.stateAt(Operation::Multiply, {7, 8}), FactState::Fluent);
    QCOMPARE(ravis.stateAt(Operation::Multiply, {7, 8}), FactState::Missed);
    QCOMPARE(ashas.triesAt(Operation::Multiply, {7, 8}).tries, 2);
    QCOMPARE(ashas.triesAt(Operation::Multiply, {7, 8}).lastTenths, 30);
    QCOMPARE(ravis.triesAt(Operation::Multiply, {7, 8}).wrong, 1);
    QCOMPARE(ashas.days(), (std::set<std::int32_t>{1, 2}));
    QCOMPARE(ashas.fluentByDay(Operation::Multiply), (std::map<std::int32_t, int>{{1, 0}, {2, 1}}));
}

// The states are the practice's own, under its fluency time, and follow a fact through its
// tries: fluent, then missed, then being learned again.
void TestClassFacts::statesAsThePracticeJudges() {
    lab::LearnerFacts facts(40);
    const FactPlace fifteenMinusSeven{8, 7};
    QCOMPARE(facts.stateAt(Operation::Subtract, fifteenMinusSeven), FactState::Unseen);
    facts.add(check(Operation::Subtract, 15, 7, true, 41, 1));
    QCOMPARE(facts.stateAt(Operation::Subtract, fifteenMinusSeven), FactState::BeingLearned);
    facts.add(check(Operation::Subtract, 15, 7, true, 40, 1));
    facts.add(check(Operation::Subtract, 15, 7, true, 40, 2));
    QCOMPARE(facts.stateAt(Operation::Subtract, fifteenMinusSeven), FactState::Fluent);
    QCOMPARE(facts.fluentFacts(Operation::Subtract), 1);
    facts.add(check(Operation::Subtract, 15, 7, false, 10, 3));
    QCOMPARE(facts.stateAt(Operation::Subtract, fifteenMinusSeven), FactState::Missed);
    QCOMPARE(facts.fluentFacts(Operation::Subtract), 0);
    QCOMPARE(facts.fluentByDay(Operation::Subtract),
             (std::map<std::int32_t, int>{{1, 0}, {2, 1}, {3, 0}}));
    // The place of 15 - 7 is no place of another operation's fact.
    QCOMPARE(facts.stateAt(Operation::Add, fifteenMinusSeven), FactState::Unseen);
    // A division by 0 has no place.
    QCOMPARE(facts.stateAt(Operation::Divide, {5, 0}), FactState::Unseen);
}

// Problems that are no facts are totalled by operation and digits, and make no state.
void TestClassFacts::otherProblemsTotalled() {
    lab::LearnerFacts facts(60);
    facts.add(check(Operation::Add, 37, 5, true, 40, 1));
    facts.add(check(Operation::Add, 42, 7, false, 40, 1));
    facts.add(check(Operation::Subtract, 3, 8, true, 40, 1)); // below 0: no fact
    facts.add(check(Operation::Multiply, 123456789012345678, 99, true, 40, 1));
    const std::map<lab::LearnerFacts::Shape, lab::LearnerFacts::Totals>& other =
        facts.otherProblems();
    QCOMPARE(other.size(), std::size_t(3));
    const auto add = other.at({Operation::Add, 2, 1});
    QCOMPARE(add.problems, 2);
    QCOMPARE(add.right, 1);
    QCOMPARE(other.at({Operation::Subtract, 1, 1}).problems, 1);
    QCOMPARE(other.at({Operation::Multiply, 18, 2}).right, 1);
    for (std::size_t at = 0; at < arithmetic::operationCount; ++at) {
        QCOMPARE(facts.fluentFacts(static_cast<Operation>(at)), 0);
    }
}

void TestClassFacts::pageNames_data() {
    QTest::addColumn<QStringList>("learners");
    QTest::addColumn<QStringList>("readable"); // what each name begins with
    QTest::newRow("case alone tells them apart")
        << QStringList{QStringLiteral("Asha"), QStringLiteral("asha"), QStringLiteral("ASHA")}
        << QStringList{QStringLiteral("asha-"), QStringLiteral("asha-"), QStringLiteral("asha-")};
    QTest::newRow("paths and dots")
        << QStringList{QStringLiteral("../../etc/passwd"), QStringLiteral("a/b"),
                       QStringLiteral(".."), QStringLiteral(".hidden")}
        << QStringList{QStringLiteral("etc-passwd-"), QStringLiteral("a-b-"),
                       QStringLiteral("learner-"), QStringLiteral("hidden-")};
    QTest::newRow("other scripts, and forms of one letter")
        << QStringList{QStringLiteral("अनु"), QStringLiteral("अनू"), QStringLiteral("e\u0301"),
                       QStringLiteral("\u00e9")}
        << QStringList{QStringLiteral("learner-"), QStringLiteral("learner-"), QStringLiteral("e-"),
                       QStringLiteral("learner-")};
    QTest::newRow("the class page's own name")
        << QStringList{QStringLiteral("index"), QStringLiteral("print")}
        << QStringList{QStringLiteral("index-"), QStringLiteral("print-")};
    QTest::newRow("a long name") << QStringList{QString(200, u'z')}
                                 << QStringList{QString(32, u'z') + u'-'};
}

// Every learner gets a plain name of their own, the same at every run, that no file system
// folds into another's.
void TestClassFacts::pageNames() {
    QFETCH(QStringList, learners);
    QFETCH(QStringList, readable);
    const std::vector<QString> names(learners.begin(), learners.end());
    const std::vector<QByteArray> pages = lab::learnerPageNames(names);
    QCOMPARE(pages.size(), names.size());
    QCOMPARE(lab::learnerPageNames(names), pages);
    static const QRegularExpression plain(
        QStringLiteral("^[a-z0-9][a-z0-9-]*-[0-9a-f]{10}\\.html$"));
    QSet<QByteArray> folded;
    for (std::size_t at = 0; at < pages.size(); ++at) {
        const QString page = QString::fromLatin1(pages[at]);
        QVERIFY2(plain.match(page).hasMatch(), qPrintable(page));
        QVERIFY2(page.startsWith(readable[qsizetype(at)]), qPrintable(page));
        QVERIFY(page != QStringLiteral("index.html") && page != QStringLiteral("print.html"));
        folded.insert(pages[at].toLower());
    }
    QCOMPARE(folded.size(), qsizetype(pages.size()));
}

void TestClassFacts::escaped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("markup") << QStringLiteral("<script>alert('x')</script>")
                            << QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
    QTest::newRow("an attribute's end")
        << QStringLiteral("\" onmouseover=\"x") << QStringLiteral("&quot; onmouseover=&quot;x");
    QTest::newRow("a reference") << QStringLiteral("&amp;") << QStringLiteral("&amp;amp;");
    QTest::newRow("controls") << QStringLiteral("a\u0001b\u007fc\td")
                              << QStringLiteral("a\ufffdb\ufffdc\td");
    QTest::newRow("other scripts as they are") << QStringLiteral("अनु") << QStringLiteral("अनु");
}

void TestClassFacts::escaped() {
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(lab::escaped(text), html);
}

QTEST_APPLESS_MAIN(TestClassFacts)
#include "tst_classfacts.moc"
