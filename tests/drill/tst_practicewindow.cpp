// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice of facts through the real window: after a wrong Check the answer box opens for
// the correct answer, typed on the keyboard or the keypad in each language's digits, and Next
// waits for it; the retype changes neither the marks nor the record; every problem with one
// digit in each number is a fact of the operation, narrowed to the tables chosen; a missed
// fact comes back after 2 to 4 others, a missed problem of more digits too; and the practice
// left at random is the window as ever.
#include "announcements.h"
#include "drillmath.h"
#include "facts.h"
#include "filecontents.h"
#include "keypadcontrols.h"
#include "keypadkey.h"
#include "keypadwords.h"
#include "labnames.h"
#include "numbertext.h"
#include "program.h"
#include "testclock.h"

namespace {

using arithmetic::Operation;
using arithmetic::Problem;
using captions::Language;
using testsupport::contentsOf;

Operation selectedOperation(const WindowControls& ui) {
    for (std::size_t index = 0; index < ui.optOperator.size(); ++index) {
        if (ui.optOperator[index]->value()) {
            return static_cast<Operation>(index);
        }
    }
    return Operation::Add;
}

// The problem on screen under the operation selected.
Problem problemShown(frmMain& window) {
    const auto [number1, number2] = problemOn(window);
    return {selectedOperation(WindowControls(window)), number1, static_cast<std::int32_t>(number2)};
}

// Its correct answer in ASCII digits.
QString answerTo(const Problem& problem) {
    return platform::plainText(
        arithmetic::answerFor(problem.operation, double(problem.first), problem.second));
}

QString wrongAnswerTo(const Problem& problem) {
    return answerTo(problem) + QStringLiteral("1");
}

// Types the answer after clicking into the box and checks it.
void checkAnswer(frmMain& window, const QString& typed) {
    const WindowControls ui(window);
    click(ui.txtAttempt);
    typeKeys(ui.txtAttempt, typed);
    click(ui.check);
}

// What the window shows of the answer area and the marks.
struct AnswerArea {
    bool boxEnabled;
    QString typed;
    bool nextEnabled;
    bool checkEnabled;
    bool markedWrong;
    QString marks;
    friend bool operator==(const AnswerArea&, const AnswerArea&) = default;
};

char* toString(const AnswerArea& area) {
    return QTest::toString(QStringLiteral("box %1 '%2', next %3, check %4, %5, marks '%6'")
                               .arg(area.boxEnabled ? "open" : "closed", area.typed,
                                    area.nextEnabled ? "on" : "off",
                                    area.checkEnabled ? "on" : "off",
                                    area.markedWrong ? "wrong" : "not wrong", area.marks));
}

AnswerArea answerArea(frmMain& window) {
    const WindowControls ui(window);
    return {ui.txtAttempt->isEnabled(), ui.txtAttempt->text(), ui.next->isEnabled(),
            ui.check->isEnabled(),      isMarkedWrong(window), ui.lblMarks->text()};
}

// Answers the problem on screen, right or wrong; a wrong answer is corrected by typing the
// right one, so that Next goes on. Returns the problem.
Problem answer(frmMain& window, bool right) {
    const WindowControls ui(window);
    const Problem problem = problemShown(window);
    checkAnswer(window, right ? answerTo(problem) : wrongAnswerTo(problem));
    if (!right) {
        typeKeys(ui.txtAttempt, answerTo(problem));
    }
    return problem;
}

} // namespace

class TestPracticeWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void correctionStep_data();
    void correctionStep();
    void onlyTheAnswerEndsTheCorrection_data();
    void onlyTheAnswerEndsTheCorrection();
    void anotherOperationGivesUpTheCorrection();
    void languageChangeKeepsTheCorrection();
    void everyProblemIsAFact_data();
    void everyProblemIsAFact();
    void missedFactComesBack();
    void missedProblemOfMoreDigitsComesBack();
    void theRecordCarriesThePracticeOver();
    void digitCountsBackToOneDrawAFact();
    void randomPracticeIsTheWindowAsEver();

private:
    StoreFolder m_folder;
};

void TestPracticeWindow::correctionStep_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("keypad");
    for (std::size_t language = 0; language < captions::languageCount; ++language) {
        for (const bool keypad : {false, true}) {
            QTest::addRow("%s, %s", lab::languageNames[language].written,
                          keypad ? "keypad" : "keyboard")
                << int(language) << keypad;
        }
    }
}

// A wrong answer opens the emptied box for the correct one, which the screen reader is told to
// type; Next waits until it is typed, in the digits of the window's script, on the keyboard or
// the keypad; the retype is no attempt: the marks and the record stay as the Check left them.
void TestPracticeWindow::correctionStep() {
    QFETCH(int, language);
    QFETCH(bool, keypad);
    const auto chosen = static_cast<Language>(language);
    TestClock clock;
    const QString record = m_folder.path() + QStringLiteral("/%u.csv");
    lab::Session session(lab::StartChoices{.language = chosen,
                                           .operation = Operation::Multiply,
                                           .record = record,
                                           .keypad = keypad,
                                           .practice = lab::Practice::Facts},
                         clock, QStringLiteral("asha"));
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const char16_t zero = captions::keypadWordsTable[std::size_t(language)].zero;

    const Problem problem = problemShown(window);
    QVERIFY(arithmetic::isFact(problem));
    const QString right = answerTo(problem);
    clock.milliseconds += 3000;
    checkAnswer(window, wrongAnswerTo(problem));
    const QString recordAfterCheck = QString::fromUtf8(contentsOf(m_folder.path() + "/asha.csv"));
    QCOMPARE(recordAfterCheck.count(u'\n'), 2);
    QVERIFY(recordAfterCheck.endsWith(QStringLiteral(",0,3.0\n")));
    const AnswerArea correcting{true, QString(), false, false, true, " 0 /  1 = 0.00 %"};
    QCOMPARE(answerArea(window), correcting);
    QVERIFY(ui.txtAnswer->isVisible());
    QCOMPARE(shownNumber(ui.txtAnswer->text()), right.toLongLong());
    QCOMPARE(QApplication::focusWidget(), ui.txtAttempt);
    // The box the focus went to tells, in the window's language, what to type.
    const QString identifier =
        QString::fromUtf16(captions::languageTable[std::size_t(language)].language);
    const QString told = drill::correctionAnnouncement(identifier, ui.txtAnswer->text());
    QVERIFY(!told.isEmpty());
    QCOMPARE(ui.txtAttempt->accessibleDescription(), told);

    // A wrong retype, then the right one, in the script's digits.
    clock.milliseconds += 5000;
    const QString wrongDigits = inScript(QStringLiteral("1") + right, zero);
    if (keypad) {
        KeypadControls(window).press(QStringLiteral("1") + right);
        QCOMPARE(ui.txtAttempt->text(), wrongDigits);
        QVERIFY(!ui.next->isEnabled());
        KeypadControls(window).press(QString(right.size() + 1, u'<'));
        KeypadControls(window).press(right);
    } else {
        typeKeys(ui.txtAttempt, wrongDigits);
        QVERIFY(!ui.next->isEnabled());
        for (qsizetype count = 0; count <= right.size(); ++count) {
            QTest::keyClick(ui.txtAttempt, Qt::Key_Backspace);
        }
        typeKeys(ui.txtAttempt, inScript(right, zero));
    }
    const AnswerArea corrected{false, inScript(right, zero), true, false, true, " 0 /  1 = 0.00 %"};
    QCOMPARE(answerArea(window), corrected);
    QCOMPARE(QApplication::focusWidget(), ui.next);
    QCOMPARE(ui.next->accessibleDescription(),
             drill::checkedAnnouncement(identifier, false, ui.txtAnswer->text(), 0, 1));
    QCOMPARE(QString::fromUtf8(contentsOf(m_folder.path() + "/asha.csv")), recordAfterCheck);

    // Next goes on as ever; the next Check counts.
    click(ui.next);
    const AnswerArea ready{true, QString(), true, true, false, " 0 /  1 = 0.00 %"};
    QCOMPARE(answerArea(window), ready);
    QVERIFY(problemShown(window) != problem);
    clock.milliseconds += 2000;
    checkAnswer(window, inScript(answerTo(problemShown(window)), zero));
    QCOMPARE(ui.lblMarks->text(), QStringLiteral(" 1 /  2 = 50.00 %"));
    QVERIFY(!ui.txtAttempt->isEnabled());
    QVERIFY(ui.next->isEnabled());
    const QString lines = QString::fromUtf8(contentsOf(m_folder.path() + "/asha.csv"));
    QCOMPARE(lines.count(u'\n'), 3);
    QVERIFY(lines.endsWith(QStringLiteral(",1,2.0\n")));
}

void TestPracticeWindow::onlyTheAnswerEndsTheCorrection_data() {
    QTest::addColumn<QString>("typed"); // "R" stands for the right answer
    QTest::addColumn<bool>("pasted");   // all at once, else key by key
    QTest::addColumn<bool>("ends");
    QTest::newRow("the answer") << "R" << false << true;
    QTest::newRow("after a blank") << " R" << false << true;
    QTest::newRow("after a 0") << "0R" << false << true;
    QTest::newRow("a digit before it") << "1R" << false << false;
    QTest::newRow("a letter before it") << "xR" << false << false;
    QTest::newRow("negative") << "-R" << false << false;
    QTest::newRow("a blank") << " " << false << false;
    QTest::newRow("pasted with a line break") << "R\n" << true << true;
    QTest::newRow("pasted with two decimals") << "R.00" << true << true;
    QTest::newRow("pasted with a digit more") << "R0" << true << false;
    QTest::newRow("pasted with a letter after it") << "Rx" << true << false;
    QTest::newRow("pasted with a second number") << "R R" << true << false;
}

// What ends the correction is the answer and nothing else: a letter after it, which a Check
// would read past, does not.
void TestPracticeWindow::onlyTheAnswerEndsTheCorrection() {
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(bool, ends);
    lab::Session session(
        lab::StartChoices{.operation = Operation::Multiply, .practice = lab::Practice::Facts});
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    // A problem whose answer is not 0, which a blank or a letter would also read as.
    Problem problem = problemShown(window);
    while (answerTo(problem) == u"0") {
        answer(window, true);
        click(ui.next);
        problem = problemShown(window);
    }
    checkAnswer(window, wrongAnswerTo(problem));
    const QString text = QString(typed).replace(u'R', answerTo(problem));
    if (pasted) {
        ui.txtAttempt->insertPlainText(text);
    } else {
        typeKeys(ui.txtAttempt, text);
    }
    QCOMPARE(ui.next->isEnabled(), ends);
    QCOMPARE(ui.txtAttempt->isEnabled(), !ends);
}

// A new operation readies the answer area as ever: the correction is given up, Next works.
void TestPracticeWindow::anotherOperationGivesUpTheCorrection() {
    lab::Session session({.practice = lab::Practice::Facts});
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    checkAnswer(window, wrongAnswerTo(problemShown(window)));
    QVERIFY(!ui.next->isEnabled());
    click(ui.operation(Operation::Subtract));
    const AnswerArea ready{true, QString(), true, true, false, " 0 /  1 = 0.00 %"};
    QCOMPARE(answerArea(window), ready);
    QCOMPARE(ui.txtAttempt->accessibleDescription(),
             drill::problemSentence(u"English", Operation::Subtract, ui.firstNumber->text(),
                                    ui.secondNumber->text()));
}

// Another language keeps the correction going and tells it in the new language.
void TestPracticeWindow::languageChangeKeepsTheCorrection() {
    lab::Session session({.practice = lab::Practice::Facts});
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const Problem problem = problemShown(window);
    checkAnswer(window, wrongAnswerTo(problem));
    click(ui.language(Language::Hindi));
    QCOMPARE(ui.txtAttempt->accessibleDescription(),
             drill::correctionAnnouncement(u"Hindi", ui.txtAnswer->text()));
    QVERIFY(!ui.next->isEnabled());
    click(ui.txtAttempt);
    typeKeys(ui.txtAttempt, inScript(answerTo(problem), u'\u0966'));
    QVERIFY(ui.next->isEnabled());
}

void TestPracticeWindow::everyProblemIsAFact_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("tables");
    QTest::newRow("+") << int(Operation::Add) << "";
    QTest::newRow("-") << int(Operation::Subtract) << "";
    QTest::newRow("X") << int(Operation::Multiply) << "";
    QTest::newRow("÷") << int(Operation::Divide) << "";
    QTest::newRow("X, the tables of 2 and 5") << int(Operation::Multiply) << "2,5";
    QTest::newRow("÷, the table of 9") << int(Operation::Divide) << "9";
}

// With one digit in each number, 150 problems in a row are facts of the operation (of the
// tables chosen), none twice within 2 problems; "-" asks the teens and "÷" only whole
// quotients.
void TestPracticeWindow::everyProblemIsAFact() {
    QFETCH(int, operation);
    QFETCH(QString, tables);
    lab::StartChoices choices{.operation = static_cast<Operation>(operation),
                              .practice = lab::Practice::Facts};
    if (!tables.isEmpty()) {
        choices.tables = lab::tablesNamed(tables);
    }
    lab::Session session(choices);
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const std::vector<Problem> facts = arithmetic::factsOf(
        static_cast<Operation>(operation), choices.tables.value_or(arithmetic::FactTables{}));
    std::vector<Problem> shown;
    for (int step = 0; step < 150; ++step) {
        const Problem problem = answer(window, step % 5 != 3);
        QVERIFY2(std::ranges::find(facts, problem) != facts.end(),
                 qPrintable(QStringLiteral("%1 and %2").arg(problem.first).arg(problem.second)));
        for (std::size_t back = 1; back <= 2 && back <= shown.size(); ++back) {
            QVERIFY(shown[shown.size() - back] != problem);
        }
        shown.push_back(problem);
        QCOMPARE(ui.firstDigits->scrollValue(), 1);
        QCOMPARE(ui.secondDigits->scrollValue(), 1);
        click(ui.next);
    }
    if (operation == int(Operation::Subtract)) {
        QVERIFY(
            std::ranges::any_of(shown, [](const Problem& problem) { return problem.first >= 10; }));
    }
}

// A fact missed (and corrected) comes back after 2 to 4 other problems.
void TestPracticeWindow::missedFactComesBack() {
    lab::Session session(
        lab::StartChoices{.operation = Operation::Multiply, .practice = lab::Practice::Facts});
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    for (int step = 0; step < 6; ++step) {
        answer(window, true);
        click(ui.next);
    }
    const Problem missed = answer(window, false);
    int back = 0;
    for (int step = 1; step <= 6 && back == 0; ++step) {
        click(ui.next);
        if (problemShown(window) == missed) {
            back = step;
        }
        answer(window, true);
    }
    QVERIFY2(back >= 3 && back <= 5, qPrintable(QString::number(back)));
}

// With more digits the problems are drawn as ever, but a missed one comes back once 2 others
// have passed.
void TestPracticeWindow::missedProblemOfMoreDigitsComesBack() {
    lab::Session session(lab::StartChoices{.digits = {3, 2}, .practice = lab::Practice::Facts});
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const Problem missed = answer(window, false);
    QVERIFY(!arithmetic::isFact(missed));
    std::vector<Problem> next;
    for (int step = 0; step < 4; ++step) {
        click(ui.next);
        next.push_back(answer(window, true));
    }
    QVERIFY(next[0] != missed && next[1] != missed);
    QCOMPARE(next[2], missed);
    QVERIFY(next[3] != missed);
}

// With a record, the next start takes up where the last one ended: the fact missed last comes
// back after 2 to 4 problems of the new start.
void TestPracticeWindow::theRecordCarriesThePracticeOver() {
    TestClock clock;
    const lab::StartChoices choices =
        lab::StartChoices{.operation = Operation::Multiply,
                          .record = m_folder.path() + QStringLiteral("/%u.csv"),
                          .practice = lab::Practice::Facts};
    Problem missed;
    {
        lab::Session session(choices, clock, QStringLiteral("asha"));
        Program program(m_folder.path(), session);
        for (int step = 0; step < 12; ++step) {
            clock.milliseconds += 2000;
            answer(program.window(), true);
            click(program.ui().next);
        }
        clock.milliseconds += 2000;
        missed = answer(program.window(), false);
    }
    lab::Session session(choices, clock, QStringLiteral("asha"));
    QCOMPARE(session.practice()->checks(), 13);
    QCOMPARE(session.practice()->stateOf(missed), arithmetic::FactState::Missed);
    Program program(m_folder.path(), session);
    int back = 0;
    for (int step = 1; step <= 6 && back == 0; ++step) {
        if (problemShown(program.window()) == missed) {
            back = step;
        }
        answer(program.window(), true);
        click(program.ui().next);
    }
    QVERIFY2(back >= 3 && back <= 5, qPrintable(QString::number(back)));
}

// Under "-", raising the second count above the first springs it back to 1, and the problem
// drawn for it is a fact; a first count of 2 draws as ever, back to 1 a fact again.
void TestPracticeWindow::digitCountsBackToOneDrawAFact() {
    lab::Session session(
        lab::StartChoices{.operation = Operation::Subtract, .practice = lab::Practice::Facts});
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    raiseDigits(ui.secondDigits);
    QCOMPARE(ui.secondDigits->scrollValue(), 1);
    QVERIFY(arithmetic::isFact(problemShown(window)));
    raiseDigits(ui.firstDigits);
    QCOMPARE(ui.firstDigits->scrollValue(), 2);
    const auto [number1, number2] = problemOn(window);
    QVERIFY(number1 < 100 && number2 < 10);
    lowerDigits(ui.firstDigits);
    QVERIFY(arithmetic::isFact(problemShown(window)));
    const AnswerArea ready{true, QString(), true, true, false, QString()};
    QCOMPARE(answerArea(window), ready);
}

// Practice=Random is the drill as ever: the same problems as without a lab, and a wrong
// answer closes the box as it always has.
void TestPracticeWindow::randomPracticeIsTheWindowAsEver() {
    std::vector<std::pair<qint64, qint64>> plain;
    {
        Program program(m_folder.path());
        for (int step = 0; step < 8; ++step) {
            plain.push_back(problemOn(program.window()));
            click(program.ui().next);
        }
    }
    lab::Session session({.practice = lab::Practice::Random});
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    for (int step = 0; step < 8; ++step) {
        QCOMPARE(problemOn(window), plain[std::size_t(step)]);
        if (step == 2) {
            answerTheSum(window, false);
            click(ui.check);
            const AnswerArea marked{false, ui.txtAttempt->text(), true, false,
                                    true,  " 0 /  1 = 0.00 %"};
            QCOMPARE(answerArea(window), marked);
        }
        click(ui.next);
    }
}

QTEST_MAIN(TestPracticeWindow)
#include "tst_practicewindow.moc"
