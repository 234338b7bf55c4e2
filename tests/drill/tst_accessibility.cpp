// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology learns of the window: the names and descriptions its accessible
// interfaces give and the language it is told, in every language, the values of the digit
// selectors, and the alerts raised when the correct answer and "Wrong" appear.
#include "accessible.h"
#include "program.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLocale>
#include <QTemporaryDir>
#include <array>

namespace {

QString nameOf(QWidget* control) {
    return accessible(control)->text(QAccessible::Name);
}

QString descriptionOf(QWidget* control) {
    return accessible(control)->text(QAccessible::Description);
}

// Going through a number and back leaves bare decimal digits, so the sentences the tests build
// from it, such as "3 plus 5", don't depend on spacing in the label's name.
QString numberIn(QWidget* label) {
    return QString::number(shownNumber(nameOf(label)));
}

// The alerts raised while a test records them, by the control they were raised for.
QList<QObject*> alerts;

// Qt takes a plain function as its update handler, with no context argument, which is why the list
// it fills lives at file scope. Alerts are kept in the order they are raised, and only the
// object's address is stored, for comparison with the window's controls.
void recordAlerts(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Alert) {
        alerts.append(event->object());
    }
}

// These are compared code unit by code unit with no normalization, so the escapes spell out each
// combining mark and its place in the word.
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

// Qt Test calls the slots in the order declared and pairs each one with the slot of the same name
// ending in _data. The tests open their own Program on the shared folder, so the controls start
// fresh in each row.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and again before every data row. If it fails, Qt Test
    // doesn't run that row.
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

// Runs once before the first test, so the handler stays installed for all of them. Alerts from
// other tests can therefore land in the list too, and a test that reads it must clear it first.
void TestAccessibility::initTestCase() {
    // Events reach an update handler only while a platform accessibility bridge is active.
    QAccessible::installUpdateHandler(recordAlerts);
    QAccessible::setActive(true);
}

void TestAccessibility::namesFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("wrong");
    // The answer box, the correct answer, and the digits of the first and the second number.
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QString>("plus");
    QTest::newRow("English") << 0 << "en" << QStringList{"Check", "Next", "Exit"}
                             << QString("Wrong")
                             << QStringList{"Your answer", "Correct answer",
                                            "Digits of the first number",
                                            "Digits of the second number"}
                             << "plus";
    QTest::newRow("Hindi") << 1 << "hi" << QStringList{hindiCheck, hindiNext, hindiExit}
                           << hindiWrong
                           << QStringList{u"तुम्हारा उत्तर"_qs, u"सही उत्तर"_qs, u"पहली संख्या के अंक"_qs,
                                          u"दूसरी संख्या के अंक"_qs}
                           << u"जमा"_qs;
    // Marathi shares Hindi's captions, not its spoken words.
    QTest::newRow("Marathi") << 2 << "mr" << QStringList{hindiCheck, hindiNext, hindiExit}
                             << hindiWrong
                             << QStringList{u"तुझे उत्तर"_qs, u"बरोबर उत्तर"_qs, u"पहिल्या संख्येचे अंक"_qs,
                                            u"दुसऱ्या संख्येचे अंक"_qs}
                             << u"अधिक"_qs;
    QTest::newRow("Gujarati") << 3 << "gu" << QStringList{u"જાઁચ કરેં"_qs, u"અગલા"_qs, u"સમાપ્ત"_qs}
                              << u"ગલત"_qs
                              << QStringList{u"તારો ઉત્તર"_qs, u"સાચો ઉત્તર"_qs, u"પહેલી સંખ્યાના અંક"_qs,
                                             u"બીજી સંખ્યાના અંક"_qs}
                              << u"વત્તા"_qs;
    QTest::newRow("Gurmukhi") << 4 << "pa" << QStringList{u"ਜਾਂਚ ਕਰੋ"_qs, u"ਅਗਲਾ"_qs, u"ਖਤਮ"_qs}
                              << u"ਗਲਤ"_qs
                              << QStringList{u"ਤੁਹਾਡਾ ਉੱਤਰ"_qs, u"ਸਹੀ ਉੱਤਰ"_qs, u"ਪਹਿਲੀ ਸੰਖਿਆ ਦੇ ਅੰਕ"_qs,
                                             u"ਦੂਜੀ ਸੰਖਿਆ ਦੇ ਅੰਕ"_qs}
                              << u"ਜਮ੍ਹਾਂ"_qs;
}

void TestAccessibility::namesFollowTheLanguage() {
    QFETCH(int, language);
    QFETCH(QString, locale);
    QFETCH(QStringList, buttons);
    QFETCH(QString, wrong);
    QFETCH(QStringList, named);
    QFETCH(QString, plus);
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
    QCOMPARE(nameOf(ui.txtAttempt), named[0]);
    QCOMPARE(nameOf(ui.txtAnswer), named[1]);
    QCOMPARE(nameOf(ui.firstDigits), named[2]);
    QCOMPARE(nameOf(ui.secondDigits), named[3]);
    // The language changes the words, not the numbers of the problem.
    const QString problem =
        numberIn(ui.firstNumber) + u' ' + plus + u' ' + numberIn(ui.secondNumber);
    QCOMPARE(descriptionOf(ui.txtAttempt), problem);
    QCOMPARE(nameOf(ui.operation(arithmetic::Operation::Add)), plus);
    // The language itself: the application's, which the accessibility bus gives as its locale,
    // and the answer boxes' text, whose attributes carry it for a screen reader to pick a voice.
    QCOMPARE(QLocale().bcp47Name(), locale);
    for (platform::TextBox* box : {ui.txtAttempt, ui.txtAnswer}) {
        int start = -1;
        int end = -1;
        QCOMPARE(accessible(box)->textInterface()->attributes(0, &start, &end),
                 QStringLiteral("language:%1;").arg(locale));
    }
}

void TestAccessibility::problemReadsAsASum_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("word");
    QTest::newRow("add") << 0 << "+"
                         << "plus";
    QTest::newRow("subtract") << 1 << "-"
                              << "minus";
    QTest::newRow("multiply") << 2 << "X"
                              << "times";
    QTest::newRow("divide") << 3 << u"\u00F7"_qs << "divided by";
}

void TestAccessibility::problemReadsAsASum() {
    QFETCH(int, operation);
    QFETCH(QString, sign);
    QFETCH(QString, word);
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    click(ui.optOperator[(operation + 1) % 4]);
    click(ui.optOperator[operation]);

    // The sign is shown, its word is said: a speech set-up names "+" and "-" in a language of
    // its own, or not at all.
    QCOMPARE(ui.optOperator[operation]->text(), sign);
    QCOMPARE(nameOf(ui.optOperator[operation]), word);
    QCOMPARE(ui.lblSign->text(), sign);
    QCOMPARE(nameOf(ui.lblSign), word);
    // The answer box tells the whole sum, and a new problem afresh; a number's label says only
    // its number.
    for (int draw = 0; draw < 2; ++draw) {
        const QString problem =
            numberIn(ui.firstNumber) + u' ' + word + u' ' + numberIn(ui.secondNumber);
        QCOMPARE(descriptionOf(ui.txtAttempt), problem);
        for (QWidget* part :
             {static_cast<QWidget*>(ui.firstNumber), static_cast<QWidget*>(ui.lblSign),
              static_cast<QWidget*>(ui.secondNumber)}) {
            QCOMPARE(descriptionOf(part), QString());
        }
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

    // The count, not the mirrored position of the bar (9 at the start), told once: as the
    // value, with no description to say it again.
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(value->currentValue().toInt(), 1);
    QCOMPARE(interface->text(QAccessible::Value), QString("1"));
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 9);
    QCOMPARE(interface->text(QAccessible::Description), QString());

    digits->setFocus(Qt::TabFocusReason);
    QTest::keyClick(digits, Qt::Key_Up);
    QCOMPARE(value->currentValue().toInt(), 2);
    QCOMPARE(interface->text(QAccessible::Value), QString("2"));

    // Assistive technology sets the count as the learner would, and the problem follows it.
    value->setCurrentValue(4);
    QCOMPARE(digits->scrollValue(), 4);
    QCOMPARE(interface->text(QAccessible::Value), QString("4"));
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
    // The marks line shows figures and signs; its name says them in words.
    QCOMPARE(ui.lblMarks->text(), QString(" 1 /  1 = 100.00 %"));
    QCOMPARE(nameOf(ui.lblMarks), QString("1 right out of 1, 100 percent"));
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
    toggle(ui.operation(arithmetic::Operation::Multiply));
    QCOMPARE(ui.lblSign->text(), QString("X"));
    QCOMPARE(nameOf(ui.lblSign), u"गुणा"_qs);
    QVERIFY(descriptionOf(ui.txtAttempt).contains(u" गुणा "_qs));
    // Toggling the selected option keeps it selected.
    toggle(ui.operation(arithmetic::Operation::Multiply));
    QVERIFY(ui.operation(arithmetic::Operation::Multiply)->value());
    QCOMPARE(accessible(ui.operation(arithmetic::Operation::Multiply))->role(),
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
