// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of option buttons on the real widgets, in two frames of three as the drill groups its
// languages and operations: a click, an arrow key or an access key selects one option of its
// frame alone and raises its Click once, a click on the selected option too; the program's
// selection raises none.
#include "activewindow.h"
#include "optionbutton.h"

#include <QTest>
#include <array>

namespace {

// Two frames of three option buttons each, as the drill groups its languages and operations.
struct OptionWindow {
    QWidget window;
    std::array<QWidget*, 2> frames{};
    std::array<std::array<platform::OptionButton*, 3>, 2> options{};
    std::array<std::array<int, 3>, 2> clicks{};

    OptionWindow() {
        window.resize(400, 200);
        for (int frame = 0; frame < 2; ++frame) {
            frames[frame] = new QWidget(&window);
            frames[frame]->setGeometry(frame * 200, 0, 200, 200);
            for (int index = 0; index < 3; ++index) {
                auto* option = new platform::OptionButton(frames[frame]);
                option->setFontName("Arial");
                option->setFontSize(12);
                option->setCaption(QByteArray("Option ") + QByteArray::number(index));
                option->adjustSize();
                option->move(10, 10 + index * 40);
                QObject::connect(option, &platform::OptionButton::chosen, option,
                                 [this, frame, index] { ++clicks[frame][index]; });
                options[frame][index] = option;
            }
        }
    }

    std::array<bool, 3> values(int frame) const {
        return {options[frame][0]->value(), options[frame][1]->value(), options[frame][2]->value()};
    }
};

} // namespace

class TestOptionButton : public QObject {
    Q_OBJECT

private slots:
    void optionClickSelectsOnlyIt();
    void clickOnTheSelectedOptionRaisesItsClick();
    void optionContainersAreIndependent();
    void programSelectionRaisesNoClick();
    void arrowKeysMoveTheSelection_data();
    void arrowKeysMoveTheSelection();
    void accessKeySelectsAnOption();
};

void TestOptionButton::optionClickSelectsOnlyIt() {
    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));

    QTest::mouseClick(fixture.options[0][1], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, true, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 1, 0}));

    QTest::mouseClick(fixture.options[0][2], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, false, true}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 1, 1}));
}

// A click selects the option and raises its Click, whether it was selected or not: a learner
// who clicks the operation on show again is given a fresh answer area.
void TestOptionButton::clickOnTheSelectedOptionRaisesItsClick() {
    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));

    QTest::mouseClick(fixture.options[0][0], Qt::LeftButton);
    QTest::mouseClick(fixture.options[0][0], Qt::LeftButton);
    QTest::mouseClick(fixture.options[0][0], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{true, false, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{3, 0, 0}));
    // Space on the focused option is a click too.
    QTest::keyClick(fixture.options[0][0], Qt::Key_Space);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{true, false, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{4, 0, 0}));
}

void TestOptionButton::optionContainersAreIndependent() {
    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));

    QTest::mouseClick(fixture.options[0][2], Qt::LeftButton);
    QTest::mouseClick(fixture.options[1][0], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, false, true}));
    QCOMPARE(fixture.values(1), (std::array<bool, 3>{true, false, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 0, 1}));
    QCOMPARE(fixture.clicks[1], (std::array<int, 3>{1, 0, 0}));
}

void TestOptionButton::programSelectionRaisesNoClick() {
    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));

    fixture.options[0][1]->setValue(true);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, true, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 0, 0}));

    // The learner's click on it afterwards is the learner's, and raises its Click once.
    QTest::mouseClick(fixture.options[0][1], Qt::LeftButton);
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 1, 0}));
    QTest::mouseClick(fixture.options[0][0], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{true, false, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{1, 1, 0}));
}

void TestOptionButton::arrowKeysMoveTheSelection_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    QTest::newRow("Down from the first") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("Down from the second") << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("Up from the third") << 2 << int(Qt::Key_Up) << 1;
}

void TestOptionButton::arrowKeysMoveTheSelection() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));
    QTest::mouseClick(fixture.options[0][from], Qt::LeftButton);
    QVERIFY(fixture.options[0][from]->hasFocus());
    fixture.clicks[0] = {};

    QTest::keyClick(fixture.options[0][from], Qt::Key(key));
    std::array<bool, 3> expectedValues{};
    expectedValues[to] = true;
    std::array<int, 3> expectedClicks{};
    expectedClicks[to] = 1;
    QCOMPARE(fixture.values(0), expectedValues);
    QCOMPARE(fixture.clicks[0], expectedClicks);
    QVERIFY(fixture.options[0][to]->hasFocus());
    QCOMPARE(fixture.values(1), (std::array<bool, 3>{}));
}

void TestOptionButton::accessKeySelectsAnOption() {
    OptionWindow fixture;
    fixture.options[0][2]->setCaption("&Zebra");
    QVERIFY(showActive(fixture.window));

    QTest::keyClick(&fixture.window, Qt::Key_Z, Qt::AltModifier);
    QTRY_COMPARE(fixture.clicks[0], (std::array<int, 3>{0, 0, 1}));
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, false, true}));
}

QTEST_MAIN(TestOptionButton)
#include "tst_optionbutton.moc"
