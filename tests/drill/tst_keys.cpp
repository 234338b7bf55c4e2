// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys as a child presses them: letters held with Alt or Ctrl never land in an answer, Enter
// presses the focused button, and after an arrow key chooses an operation the typing goes on in
// the answer box.
#include "program.h"

#include <QApplication>

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void commandKeysTypeNothing_data();
    void commandKeysTypeNothing();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void arrowKeysLeaveTheFocusInTheAnswerBox_data();
    void arrowKeysLeaveTheFocusInTheAnswerBox();

private:
    StoreFolder m_folder;
};

// Sends a key to whatever holds the focus, as the keyboard does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void TestKeys::commandKeysTypeNothing_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("modifier");
    // At load Next is "&Next", so Alt+E is no access key; in Hindi no caption has one.
    QTest::newRow("English, Alt+E") << -1 << int(Qt::AltModifier);
    QTest::newRow("Hindi, Alt+C") << 1 << int(Qt::AltModifier);
    QTest::newRow("Gurmukhi, Alt+C") << 4 << int(Qt::AltModifier);
    QTest::newRow("English, Ctrl+E") << -1 << int(Qt::ControlModifier);
    QTest::newRow("English, Meta+E") << -1 << int(Qt::MetaModifier);
}

void TestKeys::commandKeysTypeNothing() {
    QFETCH(int, language);
    QFETCH(int, modifier);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    if (language >= 0) {
        click(ui.optLanguage[language]);
    }
    const auto [number1, number2] = problemOn(window);
    click(ui.txtAttempt);
    const Qt::Key letter = language >= 0 ? Qt::Key_C : Qt::Key_E;
    press(letter, Qt::KeyboardModifiers(modifier));
    QTest::keyClicks(QApplication::focusWidget(), QString::number(number1 + number2));
    press(letter, Qt::KeyboardModifiers(modifier));
    QCOMPARE(ui.txtAttempt->text(), QString::number(number1 + number2));
    QVERIFY(ui.txtAttempt->isEnabled()); // nothing was checked

    click(ui.check);
    QVERIFY(!isMarkedWrong(window));
}

void TestKeys::enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifier");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestKeys::enterPressesTheFocusedButton() {
    QFETCH(int, key);
    QFETCH(int, modifier);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const auto [number1, number2] = problemOn(window);
    answerTheSum(window, false);
    press(Qt::Key_Tab); // from the answer box to Check
    QCOMPARE(QApplication::focusWidget(), ui.check);
    press(Qt::Key(key), Qt::KeyboardModifiers(modifier));
    QVERIFY(isMarkedWrong(window));
    QCOMPARE(ui.lblMarks->text(), QStringLiteral(" 0 /  1 = 0.00 %"));

    // Checking moved the focus on to Next; Enter there draws the next problem.
    QCOMPARE(QApplication::focusWidget(), ui.next);
    press(Qt::Key(key), Qt::KeyboardModifiers(modifier));
    QVERIFY(!isMarkedWrong(window));
    QVERIFY(problemOn(window) != std::make_pair(number1, number2));
    QCOMPARE(QApplication::focusWidget(), ui.txtAttempt);
    // Enter in the answer box still starts a new line.
    press(Qt::Key_Return);
    QCOMPARE(ui.txtAttempt->text(), QStringLiteral("\n"));
}

void TestKeys::arrowKeysLeaveTheFocusInTheAnswerBox_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("sign");
    QTest::newRow("Right from +") << 0 << int(Qt::Key_Right) << 1 << "-";
    QTest::newRow("Right from X") << 2 << int(Qt::Key_Right) << 3 << "\u00F7";
    QTest::newRow("Left from -") << 1 << int(Qt::Key_Left) << 0 << "+";
}

void TestKeys::arrowKeysLeaveTheFocusInTheAnswerBox() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, chosen);
    QFETCH(QString, sign);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.optOperator[from]);
    typeAnswer(window, QStringLiteral("5"));
    ui.optOperator[from]->setFocus();
    press(Qt::Key(key));
    QVERIFY(ui.optOperator[chosen]->isChecked());
    QCOMPARE(ui.lblSign->text(), sign);
    // The answer area is ready again, and what the child types goes into it.
    QCOMPARE(QApplication::focusWidget(), ui.txtAttempt);
    QCOMPARE(ui.txtAttempt->text(), QString());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QCOMPARE(ui.txtAttempt->text(), QStringLiteral("12"));
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
