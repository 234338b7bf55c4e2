// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The on-screen keypad as a control of its own, on a bare window: its keys type into a box what
// the keyboard's keys type there, show the faces and names they are given and are enabled
// together; a keypad never made, or a key never labelled, types nothing.
#include "keypad.h"
#include "keypadkey.h"
#include "textbox.h"

#include <QTest>

namespace {

using platform::Keypad;

// A keypad on a window with two answer boxes: one for the keypad, one for the keyboard.
struct Fixture {
    Fixture() {
        keypad.makeKeys(&window);
        for (platform::TextBox* box : {&pressed, &typed}) {
            box->setMaxLength(4);
        }
        window.show();
    }
    void label(char16_t zero) {
        std::array<QString, Keypad::keyCount> names;
        for (std::size_t key = 0; key < names.size(); ++key) {
            names[key] = QStringLiteral("key %1").arg(key);
        }
        keypad.label({zero, "Arial", "Arial", 14}, names);
    }

    QWidget window;
    platform::TextBox pressed{&window};
    platform::TextBox typed{&window};
    Keypad keypad;
};

} // namespace

class TestKeypadControl : public QObject {
    Q_OBJECT
private slots:
    void typesAsTheKeyboard_data();
    void typesAsTheKeyboard();
    void facesAndNames();
    void enabledTogether();
    void unlabelledOrMissingKeysTypeNothing();
};

void TestKeypadControl::typesAsTheKeyboard_data() {
    QTest::addColumn<int>("zero");
    QTest::addColumn<QString>("keys"); // digits by value, "-", "." and "<" for backspace
    for (const auto& [script, zero] : {std::pair{"Latin", u'0'}, std::pair{"Devanagari", u'\u0966'},
                                       std::pair{"Gurmukhi", u'\u0A66'}}) {
        QTest::addRow("%s digits", script) << int(zero) << QStringLiteral("7309");
        QTest::addRow("%s negative decimal", script) << int(zero) << QStringLiteral("-1.5");
        QTest::addRow("%s corrected", script) << int(zero) << QStringLiteral("12<<3");
        QTest::addRow("%s beyond the box's limit", script) << int(zero) << QStringLiteral("123456");
    }
}

// Each key sends the box the key press the keyboard's key of its character sends: a digit in
// the script its face shows, as a keyboard laid out for that script types it.
void TestKeypadControl::typesAsTheKeyboard() {
    QFETCH(int, zero);
    QFETCH(QString, keys);
    Fixture fixture;
    fixture.label(static_cast<char16_t>(zero));
    fixture.typed.setFocus();
    for (const QChar key : keys) {
        if (key == u'<') {
            fixture.keypad.typeInto(Keypad::backspaceKey, &fixture.pressed);
            QTest::keyClick(&fixture.typed, Qt::Key_Backspace);
        } else if (key == u'-' || key == u'.') {
            fixture.keypad.typeInto(key == u'-' ? Keypad::minusKey : Keypad::pointKey,
                                    &fixture.pressed);
            QTest::keyClick(&fixture.typed, key.toLatin1());
        } else {
            const auto value = static_cast<std::size_t>(key.unicode() - u'0');
            fixture.keypad.typeInto(value, &fixture.pressed);
            const QChar digit(static_cast<char16_t>(zero + static_cast<int>(value)));
            QTest::sendKeyEvent(QTest::Click, &fixture.typed, static_cast<Qt::Key>(digit.unicode()),
                                QString(digit), Qt::NoModifier);
        }
    }
    QVERIFY(!fixture.typed.text().isEmpty());
    QCOMPARE(fixture.pressed.text(), fixture.typed.text());
}

void TestKeypadControl::facesAndNames() {
    Fixture fixture;
    QCOMPARE(fixture.keypad.size(), std::size_t{Keypad::keyCount});
    fixture.label(u'\u0AE6');
    const Keypad& keypad = fixture.keypad;
    QCOMPARE(keypad[0]->face(), QStringLiteral("\u0AE6"));
    QCOMPARE(keypad[9]->face(), QStringLiteral("\u0AEF"));
    QCOMPARE(keypad[Keypad::minusKey]->face(), QStringLiteral("-"));
    QCOMPARE(keypad[Keypad::pointKey]->face(), QStringLiteral("."));
    QCOMPARE(keypad[Keypad::backspaceKey]->face(), QStringLiteral("\u2190"));
    for (std::size_t key = 0; key < Keypad::keyCount; ++key) {
        QCOMPARE(keypad[key]->accessibleName(), QStringLiteral("key %1").arg(key));
    }
    // Labelled again in another script, every key changes with it.
    fixture.label(u'0');
    QCOMPARE(keypad[4]->face(), QStringLiteral("4"));
    QCOMPARE(keypad[Keypad::backspaceKey]->face(), QStringLiteral("\u2190"));
}

void TestKeypadControl::enabledTogether() {
    Fixture fixture;
    fixture.keypad.setEnabled(false);
    for (const platform::KeypadKey* key : fixture.keypad) {
        QVERIFY(!key->isEnabled());
    }
    fixture.keypad.setEnabled(true);
    for (const platform::KeypadKey* key : fixture.keypad) {
        QVERIFY(key->isEnabled());
    }
}

void TestKeypadControl::unlabelledOrMissingKeysTypeNothing() {
    Fixture fixture;
    fixture.keypad.typeInto(3, &fixture.pressed); // a digit key with no face yet
    fixture.keypad.typeInto(Keypad::keyCount, &fixture.pressed);
    Keypad neverMade;
    QVERIFY(neverMade.empty());
    neverMade.typeInto(3, &fixture.pressed);
    neverMade.setEnabled(false);
    QCOMPARE(fixture.pressed.text(), QString());
}

QTEST_MAIN(TestKeypadControl)
#include "tst_keypadcontrol.moc"
