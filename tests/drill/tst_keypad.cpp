// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The on-screen keypad through the real widgets: its keys type into the answer box what the
// keyboard types and are marked alike, in all five languages; its faces are the language's
// digits in a typeface that has them; it follows the answer box, keeps the focus where it was,
// scales with the drill, and is not there unless the lab turns it on.
#include "keypadcontrols.h"
#include "keypadkey.h"
#include "keypadwords.h"
#include "labnames.h"
#include "program.h"
#include "twips.h"

#include <QFontMetricsF>

namespace {

using captions::Language;

// What a Check leaves on screen.
struct Outcome {
    QString typed;
    QString marks;
    bool wrong;
    QString answer;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

char* toString(const Outcome& outcome) {
    return QTest::toString(
        QStringLiteral("typed '%1', marks '%2', %3, answer '%4'")
            .arg(outcome.typed, outcome.marks,
                 outcome.wrong ? QStringLiteral("wrong") : QStringLiteral("right"),
                 outcome.answer));
}

// The keys of a case: digits, "-", "." and "<" for backspace; "R" stands for the digits of the
// right answer to the sum on screen.
QString withAnswer(const QString& keys, frmMain& window) {
    const auto [number1, number2] = problemOn(window);
    QString expanded = keys;
    return expanded.replace(u'R', QString::number(number1 + number2));
}

Outcome checked(frmMain& window) {
    const WindowControls ui(window);
    const QString typed = ui.txtAttempt->text();
    click(ui.check);
    return {typed, ui.lblMarks->text(), ui.lblWrong->isVisible(), ui.txtAnswer->text()};
}

// Presses the keypad's keys for the case.
Outcome byKeypad(frmMain& window, const QString& keys) {
    KeypadControls(window).press(withAnswer(keys, window));
    return checked(window);
}

// Types the same on the keyboard, as a layout for the script delivers its digits.
Outcome byKeyboard(frmMain& window, const QString& keys, char16_t zero) {
    const WindowControls ui(window);
    click(ui.txtAttempt);
    for (const QChar key : withAnswer(keys, window)) {
        if (key == u'<') {
            QTest::keyClick(ui.txtAttempt, Qt::Key_Backspace);
        } else if (key.isDigit()) {
            const QChar digit(static_cast<char16_t>(zero + (key.unicode() - u'0')));
            QTest::sendKeyEvent(QTest::Click, ui.txtAttempt, static_cast<Qt::Key>(digit.unicode()),
                                QString(digit), Qt::NoModifier);
        } else {
            QTest::keyClick(ui.txtAttempt, key.toLatin1());
        }
    }
    return checked(window);
}

} // namespace

class TestKeypad : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void typesAsTheKeyboard_data();
    void typesAsTheKeyboard();
    void facesAndNamesFollowTheLanguage_data();
    void facesAndNamesFollowTheLanguage();
    void followsTheAnswerBox();
    void keepsTheAnswerLimit();
    void scalesWithTheDrill();
    void notThereUnlessTurnedOn_data();
    void notThereUnlessTurnedOn();

private:
    StoreFolder m_folder;
};

void TestKeypad::typesAsTheKeyboard_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("right");
    const struct {
        const char* name;
        const char* keys;
        bool right;
    } cases[]{
        {"the right answer", "R", true},
        {"with decimals", "R.00", true},
        {"corrected with backspace", "9<R", true},
        {"a digit too many", "R1", false},
        {"negative", "-1R", false},
        {"nothing", "", false},
        {"backspace on an empty box", "<<R", true},
    };
    for (std::size_t language = 0; language < captions::languageCount; ++language) {
        for (const auto& row : cases) {
            QTest::addRow("%s %s", lab::languageNames[language].written, row.name)
                << int(language) << QString::fromLatin1(row.keys) << row.right;
        }
    }
}

// Pressed on the keypad or typed on a keyboard for the language's script, an answer shows the
// same text, is marked alike and counts alike.
void TestKeypad::typesAsTheKeyboard() {
    QFETCH(int, language);
    QFETCH(QString, keys);
    QFETCH(bool, right);
    const auto chosen = static_cast<Language>(language);
    Outcome pressed;
    {
        lab::Session session({.language = chosen, .digits = {2, 2}, .keypad = true});
        Program program(m_folder.path(), session);
        pressed = byKeypad(program.window(), keys);
    }
    lab::Session session({.language = chosen, .digits = {2, 2}});
    Program program(m_folder.path(), session);
    QVERIFY(!KeypadControls(program.window()).present());
    const Outcome typed =
        byKeyboard(program.window(), keys, captions::keypadWordsTable[std::size_t(language)].zero);
    QCOMPARE(pressed, typed);
    QCOMPARE(pressed.wrong, !right);
    QCOMPARE(pressed.marks,
             right ? QStringLiteral(" 1 /  1 = 100.00 %") : QStringLiteral(" 0 /  1 = 0.00 %"));
}

void TestKeypad::facesAndNamesFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    for (std::size_t language = 0; language < captions::languageCount; ++language) {
        QTest::addRow("%s", lab::languageNames[language].written) << int(language);
    }
}

// Chosen by the learner after a start in another language: the digits are the script's, each
// drawn by the key's own typeface, and every key has a name of its own.
void TestKeypad::facesAndNamesFollowTheLanguage() {
    QFETCH(int, language);
    const auto chosen = static_cast<Language>(language);
    lab::Session session(
        {.language = chosen == Language::Hindi ? Language::Gurmukhi : Language::Hindi,
         .keypad = true});
    Program program(m_folder.path(), session);
    click(program.ui().language(chosen));
    const KeypadControls keypad(program.window());
    const captions::KeypadWords& words = captions::keypadWordsTable[std::size_t(language)];
    QStringList names;
    for (int value = 0; value < 10; ++value) {
        QCOMPARE(keypad.digit(value)->text(),
                 QString(QChar(static_cast<char16_t>(words.zero + value))));
    }
    for (platform::KeypadKey* key : keypad.keys) {
        const QFontMetricsF metrics(key->font());
        for (const char32_t code : key->text().toUcs4()) {
            QVERIFY2(metrics.inFontUcs4(code) ||
                         !(key->font().styleStrategy() & QFont::NoFontMerging),
                     qPrintable(key->objectName() + u' ' + key->text()));
        }
        QVERIFY(!key->accessibleName().isEmpty());
        names << key->accessibleName();
    }
    names.removeDuplicates();
    QCOMPARE(names.size(), 13);
    QCOMPARE(keypad.digit(7)->accessibleName(), QString::fromUtf16(words.digitNames[7]));
    QCOMPARE(keypad.backspace->accessibleName(), QString::fromUtf16(words.backspace));
}

// The keys type only while the box takes typing, never take the focus from it, and leave the
// Tab key's round as it was.
void TestKeypad::followsTheAnswerBox() {
    lab::Session session({.keypad = true});
    Program program(m_folder.path(), session);
    const WindowControls& ui = program.ui();
    const KeypadControls keypad(program.window());
    click(ui.txtAttempt);
    click(keypad.digit(4));
    QCOMPARE(program.window().focusWidget(), ui.txtAttempt);
    click(keypad.digit(2));
    QCOMPARE(ui.txtAttempt->text(), QStringLiteral("42"));
    click(ui.check);
    for (platform::KeypadKey* key : keypad.keys) {
        QVERIFY(!key->isEnabled());
    }
    click(keypad.digit(5));
    QCOMPARE(ui.txtAttempt->text(), QStringLiteral("42"));
    click(ui.next);
    for (platform::KeypadKey* key : keypad.keys) {
        QVERIFY(key->isEnabled());
        QCOMPARE(key->focusPolicy(), Qt::NoFocus);
    }
    click(keypad.digit(5));
    QCOMPARE(ui.txtAttempt->text(), QStringLiteral("5"));
    QCOMPARE(program.window().focusWidget(), ui.txtAttempt);
    // The cursor stays where the learner put it: a key types there.
    QTest::keyClick(ui.txtAttempt, Qt::Key_Home);
    click(keypad.minus);
    QCOMPARE(ui.txtAttempt->text(), QStringLiteral("-5"));
}

void TestKeypad::keepsTheAnswerLimit() {
    lab::Session session({.keypad = true});
    Program program(m_folder.path(), session);
    const KeypadControls keypad(program.window());
    const WindowControls& ui = program.ui();
    QTest::keyClicks(ui.txtAttempt, QString(1020, u'1'));
    for (int press = 0; press < 10; ++press) {
        click(keypad.digit(7));
    }
    QCOMPARE(ui.txtAttempt->text(), QString(1020, u'1') + QStringLiteral("7777"));
    click(keypad.backspace);
    click(keypad.point);
    QCOMPARE(ui.txtAttempt->text(), QString(1020, u'1') + QStringLiteral("777."));
}

// Beside the answer area at the design size, clear of every other control, and laid out with
// the drill at a larger size: a key is as tall as the answer box at every scale.
void TestKeypad::scalesWithTheDrill() {
    lab::Session session({.keypad = true});
    Program program(m_folder.path(), session);
    const WindowControls& ui = program.ui();
    const KeypadControls keypad(program.window());
    const QWidget* area = ui.txtAttempt->parentWidget();
    for (const double zoom : {1.0, 2.0}) {
        program.window().setZoom(zoom);
        // Within the screen, which may not have room for all of it.
        QTRY_VERIFY(zoom == 1 ? program.window().layoutScale().factor == 1
                              : program.window().layoutScale().factor > 1.2);
        const double factor = program.window().layoutScale().factor;
        for (platform::KeypadKey* key : keypad.keys) {
            QVERIFY(area->rect().contains(key->geometry()));
            QCOMPARE(key->height(), ui.txtAttempt->height());
            QVERIFY(key->geometry().left() > ui.txtAnswer->geometry().right());
            for (const QWidget* other : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != key && other != ui.tbToolBar && other->isVisible()) {
                    QVERIFY2(!other->geometry().intersects(key->geometry()),
                             qPrintable(key->objectName() + u' ' + other->objectName()));
                }
            }
        }
        QCOMPARE(keypad.digit(0)->font().pointSizeF(), 14 * factor);
    }
}

void TestKeypad::notThereUnlessTurnedOn_data() {
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("not chosen") << false << false;
    QTest::newRow("turned off") << true << false;
    QTest::newRow("turned on") << true << true;
}

void TestKeypad::notThereUnlessTurnedOn() {
    QFETCH(bool, asked);
    QFETCH(bool, keypad);
    lab::StartChoices choices;
    if (asked) {
        choices.keypad = keypad;
    }
    lab::Session session(choices);
    Program program(m_folder.path(), session);
    QCOMPARE(KeypadControls(program.window()).present(), keypad);
    const QSize extent = program.window().clientArea()->minimumSize();
    QCOMPARE(extent.width() > platform::pixelsFromTwips(6435), keypad);
}

QTEST_MAIN(TestKeypad)
#include "tst_keypad.moc"
