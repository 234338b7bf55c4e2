// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill cycle through the real widgets: answering and marking in each operation, the marks
// line, Next, changes of operation and digit count mid-problem, the ways out, and the placement
// kept between runs.
#include "program.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <array>

namespace {

// A quotient of whole numbers that are not negative as the answer box shows it, worked out the
// way a teacher would: long division to the thousandths, whose digit rounds the hundredths.
QString quotientText(qint64 dividend, qint64 divisor) {
    qint64 whole = dividend / divisor;
    qint64 remainder = dividend % divisor;
    std::array<qint64, 3> decimals{}; // tenths, hundredths, thousandths
    for (qint64& digit : decimals) {
        remainder *= 10;
        digit = remainder / divisor;
        remainder %= divisor;
    }
    // From 5 thousandths up, the hundredths go up one, carrying into the tenths and the units
    // (1.995 is 2).
    if (decimals[2] >= 5 && ++decimals[1] == 10) {
        decimals[1] = 0;
        if (++decimals[0] == 10) {
            decimals[0] = 0;
            ++whole;
        }
    }
    QString text = u' ' + QString::number(whole);
    if (decimals[0] != 0 || decimals[1] != 0) {
        text += u'.' + QString::number(decimals[0]);
        if (decimals[1] != 0) {
            text += QString::number(decimals[1]);
        }
    }
    return text;
}

// The correct answer as the answer box shows it.
QString expectedAnswer(int operation, qint64 number1, qint64 number2) {
    qint64 whole = 0;
    switch (operation) {
    case 0:
        whole = number1 + number2;
        break;
    case 1:
        whole = number1 - number2;
        break;
    case 2:
        whole = number1 * number2;
        break;
    default:
        return quotientText(number1, number2 == 0 ? 1 : number2);
    }
    return whole < 0 ? QString::number(whole) : u' ' + QString::number(whole);
}

bool isReady(frmMain& window) {
    const WindowControls ui(window);
    return ui.txtAttempt->isVisible() && ui.txtAttempt->isEnabled() &&
           ui.txtAttempt->text().isEmpty() && !ui.txtAnswer->isVisible() && ui.check->isEnabled() &&
           !ui.Line1->isVisible() && !ui.Line2->isVisible() && !ui.lblWrong->isVisible();
}

// Runs the program's event loop until the program ends it, and gives what the loop returned.
// It is the application's own loop, as in the program, because ending the program leaves every
// other loop of the thread unable to run again.
int runUntilEnd(const std::function<void()>& leave) {
    // A zero timer delays the action until the loop below is running, since a request to exit has
    // no effect before that. The second timer returns -1 after five seconds, so a way out that
    // does nothing fails the test without hanging it. Both timers are locals and can't fire after
    // the return.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, leave);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    start.start(0);
    giveUp.start(5000);
    return QApplication::exec();
}

} // namespace

class TestCycle : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void marking_data();
    void marking();
    void marksLineOverASession();
    void checkMarksOnce();
    void nextStartsANewProblem();
    void enterInTheAnswerBox();
    void negativeAnswerAfterSwitchingToSubtraction();
    void divisorZeroAfterSwitchingToDivision();
    void digitChangeRedrawsOnlyItsNumber();
    void leaving_data();
    void leaving();
    void closingKeepsThePlacement();
    void closingMinimizedKeepsTheEarlierPlacement();
    void closingMaximizedStoresTheNormalPlacement();

private:
    StoreFolder m_folder;
};

void TestCycle::marking_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("kind");
    // Used in the row names alone, with the operation number as index. Four operations by four
    // kinds of answer give 16 rows.
    const std::array<const char*, 4> signs{"+", "-", "X", "/"};
    for (int operation = 0; operation < 4; ++operation) {
        for (const char* kind : {"right", "wrong", "empty", "junk"}) {
            QTest::addRow("%s %s", signs[operation], kind)
                << operation << QString::fromLatin1(kind);
        }
    }
}

void TestCycle::marking() {
    QFETCH(int, operation);
    QFETCH(QString, kind);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.optOperator[operation]);
    click(ui.next);
    const auto [number1, number2] = problemOn(window);
    const QString answer = expectedAnswer(operation, number1, number2);

    QString typed;
    bool right = false;
    if (kind == u"right") {
        typed = answer.trimmed();
        right = true;
    } else if (kind == u"wrong") {
        typed = QString::number(answer.trimmed().toDouble() + 1);
    } else if (kind == u"junk") {
        // Letters read as 0, which is right only when the answer is 0.
        typed = QStringLiteral("abc");
        right = answer == u" 0";
    }
    typeAnswer(window, typed);
    click(ui.check);

    QCOMPARE(ui.txtAnswer->text(), answer);
    QVERIFY(ui.txtAnswer->isVisible());
    QVERIFY(!ui.check->isEnabled());
    QVERIFY(!ui.txtAttempt->isEnabled());
    QCOMPARE(ui.txtAttempt->text(), typed);
    QCOMPARE(isMarkedWrong(window), !right);
    QCOMPARE(ui.lblMarks->caption(), QByteArray(right ? " 1 /  1 = 100.00 %" : " 0 /  1 = 0.00 %"));
    QVERIFY(ui.next->isEnabled());
    QVERIFY(ui.exit->isEnabled());
}

void TestCycle::marksLineOverASession() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    QVERIFY(ui.lblMarks->caption().isEmpty());
    const std::array<std::pair<bool, const char*>, 5> answers{{
        {false, " 0 /  1 = 0.00 %"},
        {true, " 1 /  2 = 50.00 %"},
        {true, " 2 /  3 = 66.67 %"},
        {true, " 3 /  4 = 75.00 %"},
        {false, " 3 /  5 = 60.00 %"},
    }};
    for (const auto& [right, line] : answers) {
        const auto [number1, number2] = problemOn(window);
        const QString answer = expectedAnswer(0, number1, number2).trimmed();
        typeAnswer(window, right ? answer : answer + u'1');
        pressAccessKey(window, Qt::Key_C);
        QTRY_COMPARE(ui.lblMarks->caption(), QByteArray(line));
        QCOMPARE(ui.lblMarks->text(), QString::fromLatin1(line));
        pressAccessKey(window, Qt::Key_N);
        QTRY_VERIFY(isReady(window));
        // The marks line keeps its text until the next Check.
        QCOMPARE(ui.lblMarks->caption(), QByteArray(line));
    }
}

void TestCycle::checkMarksOnce() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    typeAnswer(window, "0");
    click(ui.check);
    const QByteArray marks = ui.lblMarks->caption();
    click(ui.check);
    pressAccessKey(window, Qt::Key_C);
    QTest::qWait(300);
    QCOMPARE(ui.lblMarks->caption(), marks);
}

void TestCycle::nextStartsANewProblem() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    setDigits(ui.firstDigits, 3);
    QCOMPARE(ui.firstDigits->scrollValue(), 3);
    typeAnswer(window, "123456");
    click(ui.check);
    QVERIFY(isMarkedWrong(window));
    const QByteArray marks = ui.lblMarks->caption();

    QList<std::pair<qint64, qint64>> problems;
    for (int problem = 0; problem < 20; ++problem) {
        click(ui.next);
        QVERIFY(isReady(window));
        QCOMPARE(QApplication::focusWidget(), ui.txtAttempt);
        QCOMPARE(ui.lblMarks->caption(), marks);
        const auto drawn = problemOn(window);
        QVERIFY(drawn.first <= 999 && drawn.second <= 9);
        problems.append(drawn);
    }
    // New numbers each time, not the same pair shown again and again.
    const QSet<std::pair<qint64, qint64>> distinct(problems.begin(), problems.end());
    QVERIFY(distinct.size() > 10);
}

void TestCycle::enterInTheAnswerBox() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const auto [number1, number2] = problemOn(window);
    typeAnswer(window, expectedAnswer(0, number1, number2).trimmed());
    QTest::keyClick(ui.txtAttempt, Qt::Key_Return);
    QVERIFY(ui.txtAttempt->text().endsWith(u'\n'));
    pressAccessKey(window, Qt::Key_C);
    QTRY_VERIFY(!ui.check->isEnabled());
    QVERIFY(!isMarkedWrong(window));
}

void TestCycle::negativeAnswerAfterSwitchingToSubtraction() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    while (problemOn(window).second <= problemOn(window).first) {
        click(ui.next);
    }
    const auto [number1, number2] = problemOn(window);
    click(ui.operation(arithmetic::Operation::Subtract));
    QCOMPARE(problemOn(window), std::make_pair(number1, number2));
    typeAnswer(window, QString::number(number1 - number2));
    click(ui.check);
    QCOMPARE(ui.txtAnswer->text(), QString::number(number1 - number2));
    QVERIFY(!isMarkedWrong(window));
}

void TestCycle::divisorZeroAfterSwitchingToDivision() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    while (problemOn(window).second != 0) {
        click(ui.next);
    }
    const qint64 number1 = problemOn(window).first;
    click(ui.operation(arithmetic::Operation::Divide));
    QCOMPARE(ui.secondNumber->text(), QStringLiteral(" 0"));
    typeAnswer(window, QString::number(number1));
    click(ui.check);
    // The divisor counts as 1, and the lower number says so from that Check on: the screen
    // shows "n ÷ 1 = n", never "n ÷ 0 = n", and a screen reader hears the same sum.
    QCOMPARE(ui.txtAnswer->text(), u' ' + QString::number(number1));
    QVERIFY(!isMarkedWrong(window));
    QCOMPARE(ui.secondNumber->text(), QStringLiteral(" 1"));
    // The correct answer's box describes the sum it answers.
    QCOMPARE(ui.txtAnswer->accessibleDescription(), QStringLiteral("%1 divided by 1").arg(number1));
    // The pair stays n and 1 under another operation: "n + 1" on screen, and n + 1 the answer.
    click(ui.operation(arithmetic::Operation::Add));
    QCOMPARE(ui.secondNumber->text(), QStringLiteral(" 1"));
    typeAnswer(window, QString::number(number1 + 1));
    click(ui.check);
    QCOMPARE(ui.txtAnswer->text(), u' ' + QString::number(number1 + 1));
    QCOMPARE(problemOn(window), std::make_pair(number1, qint64{1}));
    QVERIFY(!isMarkedWrong(window));
}

void TestCycle::digitChangeRedrawsOnlyItsNumber() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    for (int change = 0; change < 5; ++change) {
        typeAnswer(window, "5");
        click(ui.check);
        const qint64 second = problemOn(window).second;
        raiseDigits(ui.firstDigits);
        QCOMPARE(problemOn(window).second, second);
        QVERIFY(isReady(window));
        QCOMPARE(QApplication::focusWidget(), ui.txtAttempt);
    }
    QVERIFY(problemOn(window).first <= 999999);
}

void TestCycle::leaving_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Exit button") << "button";
    QTest::newRow("Exit access key") << "key";
    QTest::newRow("File > Exit") << "menu";
}

void TestCycle::leaving() {
    QFETCH(QString, way);
    Program program(m_folder.path(), {{"MainLeft", "3000"}});
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    window.move(window.pos() + QPoint(40, 40));
    const int returned = runUntilEnd([&] {
        if (way == u"button") {
            click(ui.exit);
        } else if (way == u"key") {
            pressAccessKey(window, Qt::Key_X);
        } else {
            ui.mnuExit->trigger();
        }
    });
    // The program ends at once: the loop returns 0, the window is not closed, nothing is saved.
    QCOMPARE(returned, 0);
    QVERIFY(window.isVisible());
    QCOMPARE(program.stored("MainLeft"), QStringLiteral("3000"));
    QVERIFY(program.stored("MainTop").isEmpty());
}

void TestCycle::closingKeepsThePlacement() {
    QRect placed;
    {
        Program program(m_folder.path());
        frmMain& window = program.window();
        window.move(150, 120);
        window.resize(500, 470);
        placed = window.frameGeometry();
        QVERIFY(window.close());
        // 15 twips to the pixel. The move places the outer window, so its corner is known; its
        // size is the 500 x 470 asked for and whatever frame the platform draws around it.
        QCOMPARE(program.stored("MainLeft"), QStringLiteral("2250"));
        QCOMPARE(program.stored("MainTop"), QStringLiteral("1800"));
        QCOMPARE(program.stored("MainWidth"), QString::number(qint64{placed.width()} * 15));
        QCOMPARE(program.stored("MainHeight"), QString::number(qint64{placed.height()} * 15));
    }
    Program again(m_folder.path());
    QCOMPARE(again.window().frameGeometry(), placed);
}

void TestCycle::closingMinimizedKeepsTheEarlierPlacement() {
    const std::map<QString, QString> earlier{
        {"MainLeft", "1500"}, {"MainTop", "1500"}, {"MainWidth", "7000"}, {"MainHeight", "7000"}};
    Program program(m_folder.path(), earlier);
    frmMain& window = program.window();
    // Moves the window away from its stored place first, so that saving any current position would
    // alter the stored values.
    window.move(10, 10);
    window.showMinimized();
    // A window manager may minimize the window a little later, so the state is awaited before
    // closing.
    QTRY_VERIFY(window.isMinimized());
    QVERIFY(window.close());
    for (const auto& [key, text] : earlier) {
        QCOMPARE(program.stored(key), text);
    }
}

void TestCycle::closingMaximizedStoresTheNormalPlacement() {
    QRect normal;
    {
        Program program(m_folder.path(), {{"MainLeft", "1500"}, {"MainTop", "1200"}});
        frmMain& window = program.window();
        normal = window.frameGeometry();
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        QTRY_VERIFY(window.frameGeometry() != normal);
        QVERIFY(window.close());
        // The four keys hold the window it goes back to, and one more that it was maximised.
        QCOMPARE(program.stored("MainLeft"), QString::number(qint64{normal.x()} * 15));
        QCOMPARE(program.stored("MainTop"), QString::number(qint64{normal.y()} * 15));
        QCOMPARE(program.stored("MainWidth"), QString::number(qint64{normal.width()} * 15));
        QCOMPARE(program.stored("MainHeight"), QString::number(qint64{normal.height()} * 15));
        QCOMPARE(program.stored("MainWindowState"), QStringLiteral("Maximized"));
        QCOMPARE(program.stored("MainZoom"), QStringLiteral("1"));
    }
    // It opens maximised, and goes back to that window.
    Program again(m_folder.path());
    frmMain& window = again.window();
    QTRY_VERIFY(window.isMaximized());
    window.showNormal();
    QTRY_COMPARE(window.frameGeometry(), normal);
}

QTEST_MAIN(TestCycle)
#include "tst_cycle.moc"
