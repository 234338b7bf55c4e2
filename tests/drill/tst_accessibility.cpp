// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology learns of the window: the names and descriptions its accessible
// interfaces give, in English and in an Indian language, the values of the digit selectors, and
// the alerts raised when the correct answer and "Wrong" appear.
#include "program.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTemporaryDir>
#include <array>

namespace {

QAccessibleInterface* accessible(QWidget* control) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(control);
    if (!interface) {
        qFatal("no accessible interface");
    }
    return interface;
}

QString nameOf(QWidget* control) {
    return accessible(control)->text(QAccessible::Name);
}

QString descriptionOf(QWidget* control) {
    return accessible(control)->text(QAccessible::Description);
}

QString numberIn(QWidget* label) {
    return QString::number(shownNumber(nameOf(label)));
}

// The alerts raised while a test records them, by the control they were raised for.
QList<QObject*> alerts;

void recordAlerts(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Alert) {
        alerts.append(event->object());
    }
}

const QString hindiCheck = u"\u091C\u093E\u0901\u091A \u0915\u0930\u0947\u0902"_qs;
const QString hindiNext = u"\u0905\u0917\u0932\u093E"_qs;
const QString hindiExit = u"\u0938\u092E\u093E\u092A\u094D\u0924"_qs;
const QString hindiWrong = u"\u0917\u0932\u0924"_qs;

// The language options' names, each in its own script whatever the language: English, हिन्दी,
// मराठी, ગુજરાતી, ਗੁਰਮੁਖੀ.
const std::array<QString, captions::languageCount> languageNames{
    u"English"_qs, u"\u0939\u093F\u0928\u094D\u0926\u0940"_qs, u"\u092E\u0930\u093E\u0920\u0940"_qs,
    u"\u0A97\u0AC1\u0A9C\u0AB0\u0ABE\u0AA4\u0AC0"_qs,
    u"\u0A17\u0A41\u0A30\u0A2E\u0A41\u0A16\u0A40"_qs};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void initTestCase();
    void namesFollowTheLanguage_data();
    void namesFollowTheLanguage();
    void problemReadsAsASum_data();
    void problemReadsAsASum();
    void digitSelectorsTellWhatTheyCount_data();
    void digitSelectorsTellWhatTheyCount();
    void answerBoxesSayWhatTheyHold();
    void optionsSelectThroughAssistiveTechnology();
    void appearingResultsRaiseAlerts_data();
    void appearingResultsRaiseAlerts();

private:
    StoreFolder m_folder;
};

void TestAccessibility::initTestCase() {
    // Events reach an update handler only while a platform accessibility bridge is active.
    QAccessible::installUpdateHandler(recordAlerts);
    QAccessible::setActive(true);
}

void TestAccessibility::namesFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("English") << 0 << QStringList{"Check", "Next", "Exit"} << QString("Wrong");
    QTest::newRow("Hindi") << 1 << QStringList{hindiCheck, hindiNext, hindiExit} << hindiWrong;
}

void TestAccessibility::namesFollowTheLanguage() {
    QFETCH(int, language);
    QFETCH(QStringList, buttons);
    QFETCH(QString, wrong);
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    click(ui.optLanguage[language == 0 ? 1 : 0]);
    click(ui.optLanguage[language]);

    for (int index = 0; index < 3; ++index) {
        QCOMPARE(nameOf(ui.commands[index]), buttons[index]);
        QCOMPARE(accessible(ui.commands[index])->role(), QAccessible::Button);
    }
    QCOMPARE(nameOf(ui.lblWrong), wrong);
    for (std::size_t index = 0; index < languageNames.size(); ++index) {
        QCOMPARE(nameOf(ui.optLanguage[index]), languageNames[index]);
    }
    // The language changes names only; the problem is still told in the same words.
    const QString problem = numberIn(ui.firstNumber) + " plus " + numberIn(ui.secondNumber);
    QCOMPARE(descriptionOf(ui.firstNumber), problem);
    QCOMPARE(nameOf(ui.txtAttempt), QString("Your answer"));
    QCOMPARE(nameOf(ui.secondDigits), QString("Digits of the second number"));
}

void TestAccessibility::problemReadsAsASum_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("operationName");
    QTest::newRow("add") << 0 << "+"
                         << "plus"
                         << "add";
    QTest::newRow("subtract") << 1 << "-"
                              << "minus"
                              << "subtract";
    QTest::newRow("multiply") << 2 << "X"
                              << "times"
                              << "multiply";
    QTest::newRow("divide") << 3 << u"\u00F7"_qs << "divided by"
                            << "divide";
}

void TestAccessibility::problemReadsAsASum() {
    QFETCH(int, operation);
    QFETCH(QString, sign);
    QFETCH(QString, word);
    QFETCH(QString, operationName);
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    click(ui.optOperator[(operation + 1) % 4]);
    click(ui.optOperator[operation]);

    QCOMPARE(nameOf(ui.optOperator[operation]), sign);
    QCOMPARE(descriptionOf(ui.optOperator[operation]), operationName);
    QCOMPARE(nameOf(ui.lblSign), sign);
    // Each part of the sum tells the whole of it, and a new problem is told afresh.
    for (int draw = 0; draw < 2; ++draw) {
        const QString problem =
            numberIn(ui.firstNumber) + u' ' + word + u' ' + numberIn(ui.secondNumber);
        for (QWidget* part :
             {static_cast<QWidget*>(ui.firstNumber), static_cast<QWidget*>(ui.lblSign),
              static_cast<QWidget*>(ui.secondNumber)}) {
            QCOMPARE(descriptionOf(part), problem);
        }
        QCOMPARE(descriptionOf(ui.txtAttempt), "The answer to " + problem);
        raiseDigits(ui.firstDigits);
    }
}

void TestAccessibility::digitSelectorsTellWhatTheyCount_data() {
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << "Digits of the first number";
    QTest::newRow("second") << 1 << "Digits of the second number";
}

void TestAccessibility::digitSelectorsTellWhatTheyCount() {
    QFETCH(int, selector);
    QFETCH(QString, name);
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    platform::VScrollBar* digits = ui.digitSelectors[selector];
    QAccessibleInterface* interface = accessible(digits);
    QAccessibleValueInterface* value = interface->valueInterface();
    QVERIFY(value);

    // The count, not the mirrored position of the bar (9 at the start).
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(value->currentValue().toInt(), 1);
    QCOMPARE(interface->text(QAccessible::Value), QString("1"));
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 9);
    QCOMPARE(interface->text(QAccessible::Description), name + ": 1");

    digits->setFocus(Qt::TabFocusReason);
    QTest::keyClick(digits, Qt::Key_Up);
    QCOMPARE(value->currentValue().toInt(), 2);
    QCOMPARE(interface->text(QAccessible::Description), name + ": 2");

    // Assistive technology sets the count as the learner would, and the problem follows it.
    value->setCurrentValue(4);
    QCOMPARE(digits->scrollValue(), 4);
    QCOMPARE(interface->text(QAccessible::Description), name + ": 4");
    QCOMPARE(ui.digitBoxes[selector]->text().trimmed(), QString("4"));
}

void TestAccessibility::answerBoxesSayWhatTheyHold() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const qint64 sum = shownNumber(nameOf(ui.firstNumber)) + shownNumber(nameOf(ui.secondNumber));
    typeAnswer(window, QString::number(sum));
    QAccessibleInterface* attempt = accessible(ui.txtAttempt);
    QCOMPARE(attempt->role(), QAccessible::EditableText);
    QCOMPARE(attempt->textInterface()->text(0, attempt->textInterface()->characterCount()),
             QString::number(sum));

    click(ui.check);
    QAccessibleInterface* answer = accessible(ui.txtAnswer);
    QCOMPARE(answer->text(QAccessible::Name), QString("Correct answer"));
    QVERIFY(!answer->state().invisible);
    QCOMPARE(
        shownNumber(answer->textInterface()->text(0, answer->textInterface()->characterCount())),
        sum);
    QCOMPARE(nameOf(ui.lblMarks).trimmed(), ui.lblMarks->text().trimmed());
}

void TestAccessibility::optionsSelectThroughAssistiveTechnology() {
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    auto toggle = [](QWidget* option) {
        QAccessibleActionInterface* actions = accessible(option)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    };
    // The toggle selects as a click does, so the window follows the choice.
    toggle(ui.language(captions::Language::Hindi));
    QVERIFY(accessible(ui.language(captions::Language::Hindi))->state().checked);
    QVERIFY(!accessible(ui.language(captions::Language::English))->state().checked);
    QCOMPARE(nameOf(ui.check), hindiCheck);
    toggle(ui.operation(drill::Operation::Multiply));
    QCOMPARE(nameOf(ui.lblSign), QString("X"));
    QVERIFY(descriptionOf(ui.firstNumber).contains(" times "));
    // Toggling the selected option keeps it selected.
    toggle(ui.operation(drill::Operation::Multiply));
    QVERIFY(ui.operation(drill::Operation::Multiply)->value());
    QCOMPARE(accessible(ui.operation(drill::Operation::Multiply))->role(),
             QAccessible::RadioButton);
}

void TestAccessibility::appearingResultsRaiseAlerts_data() {
    QTest::addColumn<bool>("right");
    QTest::newRow("right answer") << true;
    QTest::newRow("wrong answer") << false;
}

void TestAccessibility::appearingResultsRaiseAlerts() {
    QFETCH(bool, right);
    // The offscreen platform has no accessibility bridge; the X11 one turns active once it
    // has reached the accessibility bus.
    const bool bridged = QGuiApplication::platformName() != u"offscreen" &&
                         QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
    if (!bridged) {
        QSKIP("no accessibility bridge carries events on this platform; "
              "tests/accessibility runs this on X11 with the accessibility bus");
    }
    alerts.clear();
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    // Nothing is news while the window opens, nor while a problem is set up.
    QCOMPARE(alerts, QList<QObject*>{});

    for (int round = 0; round < 2; ++round) {
        alerts.clear();
        answerTheSum(window, right);
        click(ui.check);
        QList<QObject*> expected{ui.txtAnswer};
        if (!right) {
            expected.append(ui.lblWrong);
        }
        QCOMPARE(alerts, expected);

        alerts.clear();
        click(ui.next);
        QCOMPARE(alerts, QList<QObject*>{});
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
