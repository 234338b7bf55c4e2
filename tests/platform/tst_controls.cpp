// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the controls on the real widgets: the mirrored scroll bar and its Change, option
// button groups and their Click, captions and fonts of the captioned controls, the text box's
// keys and length limit, and forms (load order, unloading, ending the program, placement).
#include "commandbutton.h"
#include "form.h"
#include "label.h"
#include "loadedforms.h"
#include "optionbutton.h"
#include "textbox.h"
#include "vscrollbar.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <array>
#include <functional>
#include <memory>

namespace {

// What the learner does to a scroll bar.
enum class Gesture { UpArrow, DownArrow, KeyUp, KeyDown, PageUp, PageDown, WheelUp, WheelDown };

// Every gesture goes in as a real mouse, key or wheel event, so the bar's own event handling is
// tested and not just its setters. The arrows are hit by position: for the 19 by 43 bar of
// ScrollBarWindow the clicks land at x 9 and y 3 or y 39, a few pixels in from either end.
void perform(platform::VScrollBar& bar, Gesture gesture) {
    const QPoint middle = bar.rect().center();
    switch (gesture) {
    case Gesture::UpArrow:
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, 3));
        break;
    case Gesture::DownArrow:
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, bar.height() - 4));
        break;
    case Gesture::KeyUp:
        QTest::keyClick(&bar, Qt::Key_Up);
        break;
    case Gesture::KeyDown:
        QTest::keyClick(&bar, Qt::Key_Down);
        break;
    case Gesture::PageUp:
        QTest::keyClick(&bar, Qt::Key_PageUp);
        break;
    case Gesture::PageDown:
        QTest::keyClick(&bar, Qt::Key_PageDown);
        break;
    case Gesture::WheelUp:
    case Gesture::WheelDown: {
        // A wheel notch is 120 in Qt's angle units, eighths of a degree, and a positive value
        // turns the wheel away from the user, which is up. The pixel delta below stays empty, as
        // with an ordinary mouse wheel.
        const int delta = gesture == Gesture::WheelUp ? 120 : -120;
        QWheelEvent wheel(middle, bar.mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once and does not take the event over, so the event can live on
        // the stack and the bar has its new value when perform returns.
        QApplication::sendEvent(&bar, &wheel);
        break;
    }
    }
}

// A window holding one scroll bar the size the drill gives its digit bars.
struct ScrollBarWindow {
    // The window must be declared before the bar, because members are initialised in declaration
    // order and the bar is given the window as its parent.
    QWidget window;
    platform::VScrollBar* bar = new platform::VScrollBar(&window);
    int changes = 0;

    ScrollBarWindow() {
        window.resize(100, 100);
        bar->setGeometry(10, 10, 19, 43);
        // The handler captures the fixture's address, so a fixture has to stay where it was built.
        // It also counts the Changes that a test's own preparation raises, which is why the tests
        // set the counter back to 0 before the part they measure.
        QObject::connect(bar, &platform::VScrollBar::change, bar, [this] { ++changes; });
    }
};

// Two frames of three option buttons each, as the drill groups its languages and operations.
struct OptionWindow {
    // The buttons' parents are the two frames and not the window, so one window holds two groups.
    // All arrays are indexed by frame first and then by the button's place in it.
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
                // The size is taken from the caption and its font, so both are set before it.
                // QTest::mouseClick without a position clicks the widget's centre, so the size
                // also decides where the tests' clicks land.
                option->adjustSize();
                option->move(10, 10 + index * 40);
                // The frame and index are captured by value, since the loop variables are gone by
                // the time a button is clicked. The counter follows the chosen signal and not the
                // state of the button, so a test can tell a selection from a Click.
                QObject::connect(option, &platform::OptionButton::chosen, option,
                                 [this, frame, index] { ++clicks[frame][index]; });
                options[frame][index] = option;
            }
        }
    }

    // Gives the selection of one frame as an array, so that a single comparison shows both that
    // the right button is on and that its neighbours are off.
    std::array<bool, 3> values(int frame) const {
        return {options[frame][0]->value(), options[frame][1]->value(), options[frame][2]->value()};
    }
};

// Serves as a data column: the same test body runs on each kind of captioned control, and
// makeControl turns the value into a widget.
enum class ControlKind { Label, CommandButton, OptionButton };

// Two views of one object: widget owns it and gives access to what Qt shows, while control points
// to its CaptionedControl side, through which the program sets captions and fonts. The control
// pointer is borrowed and ends with the widget. Moving the struct keeps both valid, because the
// object itself does not move.
struct Captioned {
    std::unique_ptr<QWidget> widget;
    platform::CaptionedControl* control = nullptr;

    // What the widget shows, "&" marks included.
    QString shownText() const {
        // A label and a button keep their text in unrelated Qt classes, so the class is found at
        // run time. Whatever is not a QLabel is taken to be a QAbstractButton without a check, so
        // a new ControlKind has to be one of the two or get a branch here.
        if (auto* label = qobject_cast<QLabel*>(widget.get())) {
            return label->text();
        }
        return qobject_cast<QAbstractButton*>(widget.get())->text();
    }
};

// Builds the control under its concrete type, since only there do both conversions, to QWidget and
// to CaptionedControl, happen implicitly. The parent is null, which leaves the unique_ptr as the
// sole owner.
Captioned makeControl(ControlKind kind) {
    Captioned made;
    switch (kind) {
    case ControlKind::Label: {
        auto* label = new platform::Label(nullptr);
        made.widget.reset(label);
        made.control = label;
        break;
    }
    case ControlKind::CommandButton: {
        auto* button = new platform::CommandButton(nullptr);
        made.widget.reset(button);
        made.control = button;
        break;
    }
    case ControlKind::OptionButton: {
        auto* option = new platform::OptionButton(nullptr);
        made.widget.reset(option);
        made.control = option;
        break;
    }
    }
    return made;
}

// Adds one row per control kind, so a single call gives three rows such as "label: empty". The
// kind is streamed first, so a test that uses this must declare its "kind" column first, and the
// callback must fill the remaining columns in their declared order.
void addKindRows(const char* name, const std::function<void(QTestData&)>& rest) {
    const std::array<std::pair<const char*, ControlKind>, 3> kinds{{
        {"label", ControlKind::Label},
        {"command button", ControlKind::CommandButton},
        {"option button", ControlKind::OptionButton},
    }};
    // The callback runs once for each kind, on a fresh row, so it has to stream the same values
    // every time.
    for (const auto& [kindName, kind] : kinds) {
        QTestData& row = QTest::addRow("%s: %s", kindName, name) << kind;
        rest(row);
    }
}

// A form that counts how often it is loaded and asked to unload.
class CountingForm : public platform::Form {
public:
    // The counters show which of the form's two events reached it, and how often. A test sets
    // cancelUnload before closing the form; an unload that is refused is counted too.
    int loads = 0;
    int unloads = 0;
    bool cancelUnload = false;

protected:
    void Form_Load() override { ++loads; }
    void Form_Unload(bool& cancel) override {
        ++unloads;
        cancel = cancelUnload;
    }
};

// A window of two text boxes, so that Tab has somewhere to go.
struct TextBoxWindow {
    // The order of the two members matters: Qt's default tab order is the order of creation, so
    // Tab goes from first to second and Shift+Tab back. The window comes before both because it is
    // their parent.
    QWidget window;
    platform::TextBox* first = new platform::TextBox(&window);
    platform::TextBox* second = new platform::TextBox(&window);

    TextBoxWindow() {
        window.resize(300, 100);
        first->setGeometry(10, 10, 100, 43);
        second->setGeometry(150, 10, 100, 43);
    }
};

// A widget has the keyboard focus only while its window is active, so tests that send keys or
// check the focus wait here first. The result is false when the window does not become active in
// time, and the callers pass it to QVERIFY to stop there.
bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table for the slot of the same name, which then runs once for each row. The tests build their
// own widgets, so what they share is what belongs to the whole application: the clipboard, the
// list of loaded forms and the ability to run an event loop.
class TestControls : public QObject {
    Q_OBJECT

private slots:
    void scrollBarGestures_data();
    void scrollBarGestures();
    void scrollBarStaysWithinItsRange();
    void scrollBarProgramValues_data();
    void scrollBarProgramValues();
    void changeIsRaisedInsideSetValue();
    void rangeChangeKeepsTheValue_data();
    void rangeChangeKeepsTheValue();
    void changeHandlerMaySetTheValue();

    void optionClickSelectsOnlyIt();
    void clickOnTheSelectedOptionRaisesNothing();
    void optionContainersAreIndependent();
    void programSelectionRaisesNoClick();
    void arrowKeysMoveTheSelection_data();
    void arrowKeysMoveTheSelection();
    void accessKeySelectsAnOption();

    void captionBytesReadBack_data();
    void captionBytesReadBack();
    void fontReadsBackAndApplies_data();
    void fontReadsBackAndApplies();
    void captionIsShownInItsFont_data();
    void captionIsShownInItsFont();
    void accessKeyMarks_data();
    void accessKeyMarks();
    void autoSizeKeepsTheAlignedEdge_data();
    void autoSizeKeepsTheAlignedEdge();

    void textBoxAlignment_data();
    void textBoxAlignment();
    void enterAddsALineBreak_data();
    void enterAddsALineBreak();
    void tabMovesTheFocus();
    void maxLengthLimitsTyping_data();
    void maxLengthLimitsTyping();
    void maxLengthLimitsPasting_data();
    void maxLengthLimitsPasting();
    void maxLengthLimitsInputMethodText();
    void programTextIsNotCut();

    void loadedFormsInLoadOrder();
    void closeAsksTheFormToUnload_data();
    void closeAsksTheFormToUnload();
    void formPlacementInTwips_data();
    void formPlacementInTwips();
    // Once the program has ended no event loop of the thread runs again, so this goes last.
    void endProgramEndsAtOnce();
};

void TestControls::scrollBarGestures_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("start");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("expected");

    // The drill's digit bars have 9 at the top and 1 at the bottom.
    QTest::newRow("up arrow raises") << 9 << 1 << 1 << Gesture::UpArrow << 2;
    // The arrow moves the thumb down, towards the end that holds 1, so the value falls from 5 to
    // 4. Without mirroring the same click would raise it, as in a plain Qt scroll bar.
    QTest::newRow("down arrow lowers") << 9 << 1 << 5 << Gesture::DownArrow << 4;
    QTest::newRow("Up key raises") << 9 << 1 << 1 << Gesture::KeyUp << 2;
    QTest::newRow("Down key lowers") << 9 << 1 << 5 << Gesture::KeyDown << 4;
    // A page is a single step here, 5 to 6. Qt's default page step of 10 would run to the end of
    // the range and give 9.
    QTest::newRow("Page Up raises") << 9 << 1 << 5 << Gesture::PageUp << 6;
    QTest::newRow("Page Down lowers") << 9 << 1 << 5 << Gesture::PageDown << 4;
    // One notch moves the value by one, 1 to 2, although Qt by default scrolls three lines for a
    // notch.
    QTest::newRow("wheel up raises") << 9 << 1 << 1 << Gesture::WheelUp << 2;
    QTest::newRow("wheel down lowers") << 9 << 1 << 5 << Gesture::WheelDown << 4;
    // At an end the gesture has nowhere to go. The start and the expected value are equal in these
    // rows, and from that the test also concludes that no Change may be raised.
    QTest::newRow("up arrow at the top") << 9 << 1 << 9 << Gesture::UpArrow << 9;
    QTest::newRow("down arrow at the bottom") << 9 << 1 << 1 << Gesture::DownArrow << 1;
    QTest::newRow("wheel up at the top") << 9 << 1 << 9 << Gesture::WheelUp << 9;
    QTest::newRow("Down key at the bottom") << 9 << 1 << 1 << Gesture::KeyDown << 1;
    // With the smaller value at the top nothing is mirrored.
    QTest::newRow("unmirrored up arrow") << 1 << 9 << 5 << Gesture::UpArrow << 4;
    // The opposite of the mirrored row: moving down leads towards the 9 at the bottom, so 5
    // becomes 6.
    QTest::newRow("unmirrored Down key") << 1 << 9 << 5 << Gesture::KeyDown << 6;
    QTest::newRow("unmirrored wheel up") << 1 << 9 << 5 << Gesture::WheelUp << 4;
}

void TestControls::scrollBarGestures() {
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, start);
    QFETCH(Gesture, gesture);
    QFETCH(int, expected);

    ScrollBarWindow fixture;
    QVERIFY(showActive(fixture.window));
    fixture.bar->setMinMax(top, bottom);
    // The range has to be set before the value, because a value is held to the range in force when
    // it is set. The comparison after it makes sure that the gesture really begins at the start
    // value.
    fixture.bar->setScrollValue(start);
    QCOMPARE(fixture.bar->scrollValue(), start);
    fixture.bar->setFocus();
    // Setting the range and the value may itself have raised Change, so the count begins only now.
    fixture.changes = 0;

    perform(*fixture.bar, gesture);
    QCOMPARE(fixture.bar->scrollValue(), expected);
    // A gesture that moves the value raises exactly one Change, and one that leaves it where it
    // was raises none.
    QCOMPARE(fixture.changes, expected == start ? 0 : 1);
}

void TestControls::scrollBarStaysWithinItsRange() {
    ScrollBarWindow fixture;
    QVERIFY(showActive(fixture.window));
    fixture.bar->setMinMax(9, 1);
    fixture.bar->setScrollValue(1);
    fixture.bar->setFocus();
    fixture.changes = 0;

    // From 1 to 9 takes eight steps, so twelve of the twenty presses arrive at a bar that is
    // already at its end. The value is checked after each press, which would also catch an
    // overshoot that a later press corrects.
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(fixture.bar, Qt::Key_Up);
        QVERIFY(fixture.bar->scrollValue() >= 1 && fixture.bar->scrollValue() <= 9);
    }
    QCOMPARE(fixture.bar->scrollValue(), 9);
    QCOMPARE(fixture.changes, 8);

    for (int click = 0; click < 20; ++click) {
        perform(*fixture.bar, Gesture::DownArrow);
    }
    QCOMPARE(fixture.bar->scrollValue(), 1);
    // The eight steps up and the eight steps back down make 16; the surplus clicks at the bottom
    // add nothing.
    QCOMPARE(fixture.changes, 16);
}

void TestControls::scrollBarProgramValues_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("bottom") << 1 << 1;
    QTest::newRow("middle") << 4 << 4;
    QTest::newRow("top") << 9 << 9;
    // A value outside the range goes to the nearest end by value, whichever end of the bar shows
    // it: 15 becomes 9 and -3 becomes 1, although 9 is at the top.
    QTest::newRow("above the top") << 15 << 9;
    QTest::newRow("below the bottom") << -3 << 1;
}

void TestControls::scrollBarProgramValues() {
    QFETCH(int, value);
    QFETCH(int, expected);

    platform::VScrollBar bar(nullptr);
    bar.setMinMax(9, 1);
    bar.setScrollValue(value);
    QCOMPARE(bar.scrollValue(), expected);
}

// Change is raised before setScrollValue returns, and with the new value already readable: the
// handler records 3 and the list is checked straight after the call, with no event loop in
// between. Setting 3 again changes nothing and so adds no entry.
void TestControls::changeIsRaisedInsideSetValue() {
    platform::VScrollBar bar(nullptr);
    bar.setMinMax(9, 1);
    bar.setScrollValue(1);
    QList<int> seen;
    // Connected after the first value is set, so that the list starts with the calls under test.
    connect(&bar, &platform::VScrollBar::change, &bar, [&] { seen.append(bar.scrollValue()); });

    bar.setScrollValue(3);
    QCOMPARE(seen, QList<int>{3});
    bar.setScrollValue(3);
    QCOMPARE(seen, QList<int>{3});
    bar.setScrollValue(7);
    QCOMPARE(seen, (QList<int>{3, 7}));
}

void TestControls::rangeChangeKeepsTheValue_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("newTop");
    QTest::addColumn<int>("newBottom");
    QTest::addColumn<int>("expected");

    QTest::newRow("unmirrored, wider") << 1 << 9 << 5 << 1 << 10 << 5;
    QTest::newRow("unmirrored, value cut off") << 1 << 9 << 8 << 1 << 6 << 6;
    // In a mirrored bar 5 lies four steps below a top of 9 but five steps below a top of 10. The
    // thumb's distance from the top has to change for the value to stay 5, and that move must not
    // be reported as a Change.
    QTest::newRow("mirrored, taller top") << 9 << 1 << 5 << 10 << 1 << 5;
    QTest::newRow("mirrored, lower bottom") << 9 << 1 << 5 << 9 << 0 << 5;
    // The new range ends at 2, so the value 1 no longer fits and becomes 2, the nearest end. This
    // is a real change of value, so one Change is expected.
    QTest::newRow("mirrored, value cut off") << 9 << 1 << 1 << 9 << 2 << 2;
}

void TestControls::rangeChangeKeepsTheValue() {
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, value);
    QFETCH(int, newTop);
    QFETCH(int, newBottom);
    QFETCH(int, expected);

    platform::VScrollBar bar(nullptr);
    bar.setMinMax(top, bottom);
    bar.setScrollValue(value);
    int changes = 0;
    // Counting starts after the first range and value are in place, so the count belongs to the
    // second setMinMax alone.
    connect(&bar, &platform::VScrollBar::change, &bar, [&changes] { ++changes; });

    bar.setMinMax(newTop, newBottom);
    // VScrollBar::setMinMax keeps the value, not the underlying bar position, whichever end holds
    // the larger value; a value the new range cuts off moves to its nearest end and raises Change
    // once.
    QCOMPARE(bar.scrollValue(), expected);
    QCOMPARE(changes, expected == value ? 0 : 1);
}

// A handler that sets the value is entered again before its first run has finished. Setting 3 logs
// "enter 3"; the handler sets 5, whose own Change logs "enter 5" and "leave 5"; then the first run
// goes on and logs "leave 5", since it reads the value as it is now. The nesting stops there
// because 5 does not meet the condition.
void TestControls::changeHandlerMaySetTheValue() {
    platform::VScrollBar bar(nullptr);
    bar.setMinMax(9, 1);
    bar.setScrollValue(1);
    QStringList seen;
    connect(&bar, &platform::VScrollBar::change, &bar, [&] {
        seen.append(QStringLiteral("enter %1").arg(bar.scrollValue()));
        if (bar.scrollValue() == 3) {
            bar.setScrollValue(5);
        }
        seen.append(QStringLiteral("leave %1").arg(bar.scrollValue()));
    });

    bar.setScrollValue(3);
    QCOMPARE(seen, (QStringList{"enter 3", "enter 5", "leave 5", "leave 5"}));
    QCOMPARE(bar.scrollValue(), 5);
}

void TestControls::optionClickSelectsOnlyIt() {
    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));

    QTest::mouseClick(fixture.options[0][1], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, true, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 1, 0}));

    // The second click takes the selection from option 1, whose count stays at 1: losing the
    // selection raises no Click, only gaining it does.
    QTest::mouseClick(fixture.options[0][2], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, false, true}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 1, 1}));
}

// A selected option cannot be switched off by clicking it, and a Click stands for a change of the
// selection, so three clicks on the same button count as one.
void TestControls::clickOnTheSelectedOptionRaisesNothing() {
    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));

    QTest::mouseClick(fixture.options[0][0], Qt::LeftButton);
    QTest::mouseClick(fixture.options[0][0], Qt::LeftButton);
    QTest::mouseClick(fixture.options[0][0], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{true, false, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{1, 0, 0}));
}

// Selecting in one frame must leave the other frame's choice standing. If the six buttons formed
// one group, the click in the second frame would clear option 2 of the first.
void TestControls::optionContainersAreIndependent() {
    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));

    QTest::mouseClick(fixture.options[0][2], Qt::LeftButton);
    QTest::mouseClick(fixture.options[1][0], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, false, true}));
    QCOMPARE(fixture.values(1), (std::array<bool, 3>{true, false, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 0, 1}));
    QCOMPARE(fixture.clicks[1], (std::array<int, 3>{1, 0, 0}));
}

// setValue selects the button just as a click would, but raises no Click, so a program can preset
// a choice without running its handler.
void TestControls::programSelectionRaisesNoClick() {
    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));

    fixture.options[0][1]->setValue(true);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, true, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 0, 0}));

    // Neither may a selection made by the program count as the learner's for a later click.
    QTest::mouseClick(fixture.options[0][1], Qt::LeftButton);
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{0, 0, 0}));
    // Moving away from the preset option by mouse raises one Click, for the newly chosen button
    // alone.
    QTest::mouseClick(fixture.options[0][0], Qt::LeftButton);
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{true, false, false}));
    QCOMPARE(fixture.clicks[0], (std::array<int, 3>{1, 0, 0}));
}

void TestControls::arrowKeysMoveTheSelection_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    QTest::newRow("Down from the first") << 0 << int(Qt::Key_Down) << 1;
    // The rows stay inside a group of three; what an arrow key does at either end of the group is
    // not laid down here.
    QTest::newRow("Down from the second") << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("Up from the third") << 2 << int(Qt::Key_Up) << 1;
}

void TestControls::arrowKeysMoveTheSelection() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    OptionWindow fixture;
    QVERIFY(showActive(fixture.window));
    QTest::mouseClick(fixture.options[0][from], Qt::LeftButton);
    // The click both selects the button and gives it the focus from which the arrow key starts.
    // Its own Click is then cleared from the counts, so that the one expected below can come only
    // from the key.
    QVERIFY(fixture.options[0][from]->hasFocus());
    fixture.clicks[0] = {};

    QTest::keyClick(fixture.options[0][from], Qt::Key(key));
    std::array<bool, 3> expectedValues{};
    expectedValues[to] = true;
    std::array<int, 3> expectedClicks{};
    expectedClicks[to] = 1;
    QCOMPARE(fixture.values(0), expectedValues);
    QCOMPARE(fixture.clicks[0], expectedClicks);
    // Selection and focus move together, so a second arrow key would go on from the new option.
    // The check after it shows that the other frame was not touched.
    QVERIFY(fixture.options[0][to]->hasFocus());
    QCOMPARE(fixture.values(1), (std::array<bool, 3>{}));
}

void TestControls::accessKeySelectsAnOption() {
    OptionWindow fixture;
    fixture.options[0][2]->setCaption("&Zebra");
    QVERIFY(showActive(fixture.window));

    // The key goes to the window and not to the button, so it has to be found as a shortcut made
    // from the "&Z" of the caption. Qt answers a button's shortcut with an animated click that
    // ends a moment later, hence the waiting comparison that follows.
    QTest::keyClick(&fixture.window, Qt::Key_Z, Qt::AltModifier);
    QTRY_COMPARE(fixture.clicks[0], (std::array<int, 3>{0, 0, 1}));
    QCOMPARE(fixture.values(0), (std::array<bool, 3>{false, false, true}));
}

void TestControls::captionBytesReadBack_data() {
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QByteArray>("caption");

    addKindRows("display font codes", [](QTestData& row) { row << QByteArray("a\xF7\xDE\xDCz"); });
    // All 128 codes from 0x80 to 0xFF in one caption, including those without a character in the
    // font's code page. The counter is an int because a one-byte counter could never pass 0xFF and
    // the loop would not end.
    addKindRows("every high code", [](QTestData& row) {
        QByteArray codes;
        for (int code = 0x80; code <= 0xFF; ++code) {
            codes += char(code);
        }
        row << codes;
    });
    addKindRows("empty", [](QTestData& row) { row << QByteArray(); });
}

void TestControls::captionBytesReadBack() {
    QFETCH(ControlKind, kind);
    QFETCH(QByteArray, caption);

    Captioned made = makeControl(kind);
    // The caption read back has to be the bytes that were set, whatever text the font turns them
    // into. The same control goes through both fonts, so the second round also changes the font
    // while a caption is already in place.
    for (const QByteArray& fontName : {QByteArray("Arial"), QByteArray("Movane")}) {
        made.control->setFontName(fontName);
        made.control->setCaption(caption);
        QCOMPARE(made.control->caption(), caption);
    }
}

void TestControls::fontReadsBackAndApplies_data() {
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QByteArray>("fontName");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("sizeFirst");
    QTest::addColumn<QStringList>("families");

    // Where Arial is not installed, Liberation Sans commonly stands in for it, so either family is
    // accepted.
    const QStringList arial{"Arial", "Liberation Sans"};
    addKindRows("Arial 15.75",
                [&](QTestData& row) { row << QByteArray("Arial") << 15.75 << false << arial; });
    addKindRows("Arial 27.75, size first",
                [&](QTestData& row) { row << QByteArray("Arial") << 27.75 << true << arial; });
    addKindRows("devanagari 14.25", [](QTestData& row) {
        row << QByteArray("Movane") << 14.25 << false << QStringList{"Noto Sans Devanagari"};
    });
    addKindRows("gujarati 14.25, size first", [](QTestData& row) {
        row << QByteArray("Bodrane_01") << 14.25 << true << QStringList{"Noto Sans Gujarati"};
    });
    // Font names are matched without regard to case, but the name reads back in the capitals in
    // which it was set.
    addKindRows("gurmukhi in capitals", [](QTestData& row) {
        row << QByteArray("QUENVEL01") << 15.75 << false << QStringList{"Noto Sans Gurmukhi"};
    });
}

void TestControls::fontReadsBackAndApplies() {
    QFETCH(ControlKind, kind);
    QFETCH(QByteArray, fontName);
    QFETCH(double, size);
    QFETCH(bool, sizeFirst);
    QFETCH(QStringList, families);

    Captioned made = makeControl(kind);
    made.control->setCaption("Check");
    // Name and size are set by separate calls, and neither may undo the other, so both orders have
    // to end in the same font. The sizes are multiples of a quarter, which binary fractions hold
    // exactly.
    if (sizeFirst) {
        made.control->setFontSize(size);
        made.control->setFontName(fontName);
    } else {
        made.control->setFontName(fontName);
        made.control->setFontSize(size);
    }
    QCOMPARE(made.control->fontName(), fontName);
    QCOMPARE(made.control->fontSize(), size);
    QCOMPARE(made.widget->font().pointSizeF(), size);
    // QFontInfo tells which family Qt really draws with. The font's own family() would merely
    // repeat the requested name, even if no such font were found.
    const QString drawnFamily = QFontInfo(made.widget->font()).family();
    QVERIFY2(families.contains(drawnFamily), qPrintable(drawnFamily));

    // A later caption keeps the font.
    made.control->setCaption("Next");
    QCOMPARE(made.widget->font().pointSizeF(), size);
}

void TestControls::captionIsShownInItsFont_data() {
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QByteArray>("fontName");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<bool>("fontFirst");
    QTest::addColumn<QString>("shown");

    addKindRows("Arial letters", [](QTestData& row) {
        row << QByteArray("Arial") << QByteArray("Digits") << true << u"Digits"_qs;
    });
    // Byte 0xF7 is the division sign and 0x80 the euro sign. The second tells the Windows code
    // page from Latin-1, where 0x80 is a control character and not the euro.
    addKindRows("Arial code page signs", [](QTestData& row) {
        row << QByteArray("Arial") << QByteArray("7 \xF7 2 \x80") << true
            << u"7 \u00F7 2 \u20AC"_qs;
    });
    // The five bytes become six code points, so the length is not kept. The vowel sign U+093F also
    // comes after its consonant U+0939, as Unicode stores it, although it is drawn in front of it.
    addKindRows("devanagari font", [](QTestData& row) {
        row << QByteArray("Movane") << QByteArray("ihndI") << true
            << u"\u0939\u093F\u0928\u094D\u0926\u0940"_qs;
    });
    // The caption is set while another font is in force, so setting the font has to convert the
    // caption again from its bytes. The name in small letters must find the same font as "Movane".
    addKindRows("font set after the caption", [](QTestData& row) {
        row << QByteArray("movane") << QByteArray("ihndI") << false
            << u"\u0939\u093F\u0928\u094D\u0926\u0940"_qs;
    });
}

void TestControls::captionIsShownInItsFont() {
    QFETCH(ControlKind, kind);
    QFETCH(QByteArray, fontName);
    QFETCH(QByteArray, caption);
    QFETCH(bool, fontFirst);
    QFETCH(QString, shown);

    Captioned made = makeControl(kind);
    if (fontFirst) {
        made.control->setFontName(fontName);
        made.control->setCaption(caption);
    } else {
        made.control->setCaption(caption);
        made.control->setFontName(fontName);
    }
    QCOMPARE(made.shownText(), shown);
    // None of these captions has an "&", so what a screen reader is given equals what is shown.
    QCOMPARE(made.widget->accessibleName(), shown);
}

void TestControls::accessKeyMarks_data() {
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("button &Check") << ControlKind::CommandButton << QByteArray("&Check") << "Check";
    QTest::newRow("button E&xit") << ControlKind::CommandButton << QByteArray("E&xit") << "Exit";
    // A doubled ampersand stands for a real one: the widget's text keeps both, from which Qt draws
    // one, while the accessible name holds a single "&" since a screen reader takes it as plain
    // text.
    QTest::newRow("button doubled ampersand")
        << ControlKind::CommandButton << QByteArray("Salt && Pepper") << "Salt & Pepper";
    QTest::newRow("option &Hindi") << ControlKind::OptionButton << QByteArray("&Hindi") << "Hindi";
}

void TestControls::accessKeyMarks() {
    QFETCH(ControlKind, kind);
    QFETCH(QByteArray, caption);
    QFETCH(QString, spoken);

    Captioned made = makeControl(kind);
    made.control->setFontName("Arial");
    made.control->setCaption(caption);
    // The shown text keeps its marks, because Qt needs them to underline the letter and to set up
    // the shortcut. These captions are plain ASCII, so reading them as Latin-1 gives the right
    // text.
    QCOMPARE(made.shownText(), QString::fromLatin1(caption));
    QCOMPARE(made.widget->accessibleName(), spoken);
}

void TestControls::autoSizeKeepsTheAlignedEdge_data() {
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<QByteArray>("firstCaption");
    QTest::addColumn<QByteArray>("nextCaption");
    QTest::addColumn<double>("nextSize");

    QTest::newRow("right-aligned, caption grows")
        << true << QByteArray("7") << QByteArray("1234567") << 12.0;
    QTest::newRow("right-aligned, caption shrinks")
        << true << QByteArray("1234567") << QByteArray("7") << 12.0;
    // The caption stays the same in this row, so the growth comes from the font size alone. It
    // shows that setFontSize fits the label again and not just setCaption.
    QTest::newRow("right-aligned, font grows")
        << true << QByteArray("+") << QByteArray("+") << 27.75;
    QTest::newRow("left-aligned, caption grows")
        << false << QByteArray("7") << QByteArray(" 1 /  1 = 100.00 %") << 12.0;
    QTest::newRow("left-aligned, font grows")
        << false << QByteArray("+") << QByteArray("+") << 27.75;
}

void TestControls::autoSizeKeepsTheAlignedEdge() {
    QFETCH(bool, rightAligned);
    QFETCH(QByteArray, firstCaption);
    QFETCH(QByteArray, nextCaption);
    QFETCH(double, nextSize);

    QWidget window;
    window.resize(400, 200);
    auto* label = new platform::Label(&window);
    // The label covers x from 200 to 239, as QRect::right() is the left edge plus the width minus
    // one. When the label resizes itself, a right-aligned one has to keep 239 and a left-aligned
    // one 200; the top stays at 20 in either case.
    label->setGeometry(200, 20, 40, 18);
    label->setAutoSize(true);
    label->setRightAligned(rightAligned);
    label->setFontName("Arial");
    label->setFontSize(12);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const std::array<std::pair<QByteArray, double>, 2> steps{
        {{firstCaption, 12.0}, {nextCaption, nextSize}}};
    // The edge is checked after both steps, so it must hold through the first fitting and also not
    // drift with the next one.
    for (const auto& [caption, size] : steps) {
        label->setCaption(caption);
        label->setFontSize(size);
        const QRect area = label->geometry();
        if (rightAligned) {
            QCOMPARE(area.right(), 239);
        } else {
            QCOMPARE(area.left(), 200);
        }
        QCOMPARE(area.top(), 20);
        const QFontMetrics metrics(label->font());
        // The label has to be at least as wide as its text. The comparison is not exact because a
        // label may add a margin around it.
        QVERIFY2(area.width() >= metrics.horizontalAdvance(label->text()),
                 qPrintable(QString::number(area.width())));
        QVERIFY2(area.height() >= metrics.height(), qPrintable(QString::number(area.height())));
    }
}

void TestControls::textBoxAlignment_data() {
    QTest::addColumn<bool>("rightAligned");

    QTest::newRow("right") << true;
    QTest::newRow("left") << false;
}

void TestControls::textBoxAlignment() {
    QFETCH(bool, rightAligned);

    TextBoxWindow fixture;
    fixture.first->setRightAligned(rightAligned);
    fixture.first->setFontNameAndSize("Arial", 14.25);
    fixture.first->setText("2");
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    // Puts the cursor behind the 2, so that the typed 1 gives "21" and not "12" wherever setText
    // left the cursor.
    QTest::keyClick(fixture.first, Qt::Key_End);
    QTest::keyClicks(fixture.first, "1");
    QCOMPARE(fixture.first->text(), QStringLiteral("21"));

    const Qt::Alignment alignment = fixture.first->document()->defaultTextOption().alignment();
    QCOMPARE(bool(alignment & Qt::AlignRight), rightAligned);
    // Where the typed line is actually laid out, not only what the option says.
    const QTextLayout* layout = fixture.first->document()->firstBlock().layout();
    QVERIFY(layout && layout->lineCount() == 1);
    // naturalTextRect is the part of the line that the text really fills. Two digits are much
    // narrower than half the box, so right-aligned text begins beyond the middle and left-aligned
    // text ends before it, with no need for exact positions.
    const QRectF line = layout->lineAt(0).naturalTextRect();
    const qreal available = fixture.first->viewport()->width();
    if (rightAligned) {
        QVERIFY2(line.left() > available / 2, qPrintable(QString::number(line.left())));
    } else {
        QVERIFY2(line.right() < available / 2, qPrintable(QString::number(line.right())));
    }
}

void TestControls::enterAddsALineBreak_data() {
    QTest::addColumn<int>("key");

    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

// The box has several lines: both Enter keys add a line break, which text() returns as "\n", and
// the focus stays where it is.
void TestControls::enterAddsALineBreak() {
    QFETCH(int, key);

    TextBoxWindow fixture;
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    QTest::keyClicks(fixture.first, "12");
    QTest::keyClick(fixture.first, Qt::Key(key));
    QCOMPARE(fixture.first->text(), QStringLiteral("12\n"));
    QVERIFY(fixture.first->hasFocus());
}

// Tab belongs to the window here and not to the text: it moves the focus and leaves no tab
// character in either box.
void TestControls::tabMovesTheFocus() {
    TextBoxWindow fixture;
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    QTest::keyClicks(fixture.first, "12");

    QTest::keyClick(fixture.first, Qt::Key_Tab);
    QVERIFY(fixture.second->hasFocus());
    QCOMPARE(fixture.first->text(), QStringLiteral("12"));
    QCOMPARE(fixture.second->text(), QString());

    // Keyboards send Shift+Tab as the separate key Backtab with Shift held, so the test does the
    // same.
    QTest::keyClick(fixture.second, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(fixture.first->hasFocus());
    QCOMPARE(fixture.second->text(), QString());
}

void TestControls::maxLengthLimitsTyping_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("programText");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    // 0 is no Qt key, so it marks the rows that press nothing after the typing.
    const int none = 0;
    QTest::newRow("typing stops at the limit") << 2 << "" << false << "123" << none << "12";
    QTest::newRow("no limit") << 0 << "" << false << "12345" << none << "12345";
    // The line break counts as a character, so "2\n" already fills a box of two and the 5 is held
    // back.
    QTest::newRow("program text fills the box") << 2 << "2\n" << false << "5" << none << "2\n";
    // The typed character replaces the selected text, so there is room for it although the box is
    // full: "12" gives way to "9".
    QTest::newRow("typing over a selection") << 2 << "12" << true << "9" << none << "9";
    QTest::newRow("Backspace at the limit")
        << 2 << "" << false << "12" << int(Qt::Key_Backspace) << "1";
    QTest::newRow("Enter below the limit")
        << 3 << "" << false << "12" << int(Qt::Key_Return) << "12\n";
    QTest::newRow("Enter at the limit") << 2 << "" << false << "12" << int(Qt::Key_Return) << "12";
}

void TestControls::maxLengthLimitsTyping() {
    QFETCH(int, maxLength);
    QFETCH(QString, programText);
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, expected);

    TextBoxWindow fixture;
    fixture.first->setMaxLength(maxLength);
    fixture.first->setText(programText);
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    if (selectAll) {
        fixture.first->selectAll();
    } else {
        // Typing has to add to the program's text, so the cursor is moved to its end first. With
        // selectAll it must not be moved, as that would drop the selection.
        fixture.first->moveCursor(QTextCursor::End);
    }
    QTest::keyClicks(fixture.first, typed);
    if (key != 0) {
        QTest::keyClick(fixture.first, Qt::Key(key));
    }
    // TextBox::keyPressEvent counts the line break of Enter against the limit like a printable
    // key, so Enter adds nothing to a full box; Backspace inserts nothing and is never held back.
    QCOMPARE(fixture.first->text(), expected);
}

void TestControls::maxLengthLimitsPasting_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // A paste that is too long is cut and not refused: of "345" the first two characters go in.
    QTest::newRow("cut at the limit") << 2 << "345"
                                      << "34";
    // The break takes one of the three places, so "4", the break and "5" fit and the 6 is lost.
    QTest::newRow("line breaks count") << 3 << "4\n56"
                                       << "4\n5";
    QTest::newRow("no limit") << 0 << "345\n6"
                              << "345\n6";
}

void TestControls::maxLengthLimitsPasting() {
    QFETCH(int, maxLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    TextBoxWindow fixture;
    fixture.first->setMaxLength(maxLength);
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    QApplication::clipboard()->setText(clipboard);
    // QKeySequence::Paste stands for the platform's own paste keys, so the text arrives through
    // the box's key handling as it would for a user.
    QTest::keySequence(fixture.first, QKeySequence::Paste);
    QCOMPARE(fixture.first->text(), expected);
}

void TestControls::maxLengthLimitsInputMethodText() {
    TextBoxWindow fixture;
    fixture.first->setMaxLength(2);
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();

    // Devanagari digits, as a learner's input method commits them.
    QInputMethodEvent commit;
    // Three digits arrive in one event, not key by key, so a limit that looks only at key presses
    // would miss them. Two fit, and the third is cut off.
    commit.setCommitString(u"\u0967\u0968\u0969"_qs);
    QApplication::sendEvent(fixture.first, &commit);
    // Text that an input method commits is held to the limit as typed and pasted text are: it
    // is cut to the room left before QPlainTextEdit::inputMethodEvent inserts it.
    QCOMPARE(fixture.first->text(), u"\u0967\u0968"_qs);
}

// The limit holds for what the user enters. Text set by the program goes in whole, even when it is
// longer: five characters stay in a box limited to two.
void TestControls::programTextIsNotCut() {
    platform::TextBox box(nullptr);
    box.setMaxLength(2);
    box.setText("12345");
    QCOMPARE(box.text(), QStringLiteral("12345"));
}

// A form is loaded by being shown, not by being constructed: four forms exist and the list is
// still empty. This first check also relies on no earlier test having left a form loaded.
void TestControls::loadedFormsInLoadOrder() {
    CountingForm first;
    CountingForm second;
    CountingForm third;
    CountingForm neverShown;
    QCOMPARE(platform::loadedForms(), QList<platform::Form*>{});

    second.showForm();
    first.showForm();
    third.showForm();
    // Showing a form that is already loaded neither loads it again nor moves it to the end of the
    // list, so second keeps the first place and its count of 1.
    second.showForm();
    QCOMPARE(platform::loadedForms(), (QList<platform::Form*>{&second, &first, &third}));
    QCOMPARE(second.loads, 1);
    QCOMPARE(first.loads, 1);
    QCOMPARE(neverShown.loads, 0);

    // Closing takes the form out of the list and leaves the others in their order.
    first.close();
    QCOMPARE(platform::loadedForms(), (QList<platform::Form*>{&second, &third}));
}

void TestControls::closeAsksTheFormToUnload_data() {
    QTest::addColumn<bool>("cancel");

    QTest::newRow("unloads") << false;
    QTest::newRow("cancels") << true;
}

void TestControls::closeAsksTheFormToUnload() {
    QFETCH(bool, cancel);

    CountingForm form;
    form.cancelUnload = cancel;
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // close() returns whether the form really closed. A form that cancels is still asked once, but
    // it stays visible and stays in the list of loaded forms.
    QCOMPARE(form.close(), !cancel);
    QCOMPARE(form.unloads, 1);
    QCOMPARE(form.isVisible(), cancel);
    QCOMPARE(platform::loadedForms().contains(&form), cancel);
}

void TestControls::formPlacementInTwips_data() {
    QTest::addColumn<bool>("beforeShowing");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QRect>("frame");    // the outer window, in pixels: 15 twips to one
    QTest::addColumn<QRect>("reported"); // the twips of those whole pixels

    QTest::newRow("before showing") << true << QRect(1500, 3000, 6000, 4500)
                                    << QRect(100, 200, 400, 300) << QRect(1500, 3000, 6000, 4500);
    QTest::newRow("after showing") << false << QRect(1500, 3000, 6000, 4500)
                                   << QRect(100, 200, 400, 300) << QRect(1500, 3000, 6000, 4500);
    // No round numbers, yet each is a multiple of 15: 2010 / 15 = 134 and 7245 / 15 = 483. Nothing
    // is rounded, so the same twips read back.
    QTest::newRow("odd twips, before showing")
        << true << QRect(2010, 1005, 7245, 5610) << QRect(134, 67, 483, 374)
        << QRect(2010, 1005, 7245, 5610);
    // 66.7, 67.1, 433.3 and 299.5 pixels: each side goes to the nearest whole pixel.
    QTest::newRow("between pixels, before showing")
        << true << QRect(1000, 1007, 6500, 4493) << QRect(67, 67, 433, 300)
        << QRect(1005, 1005, 6495, 4500);
}

void TestControls::formPlacementInTwips() {
    QFETCH(bool, beforeShowing);
    QFETCH(QRect, twips);
    QFETCH(QRect, frame);
    QFETCH(QRect, reported);

    CountingForm form;
    if (!beforeShowing) {
        form.showForm();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    // The four sides are set one at a time, so each setter has to leave the sides set before it as
    // they are.
    form.setLeftTwips(static_cast<float>(twips.x()));
    form.setTopTwips(static_cast<float>(twips.y()));
    form.setWidthTwips(static_cast<float>(twips.width()));
    form.setHeightTwips(static_cast<float>(twips.height()));
    // A placement given before the first showing has to be kept until the window appears, and must
    // then hold for the outer frame, whose borders may not be known before the window is on the
    // screen.
    if (beforeShowing) {
        form.showForm();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // The twips are the outer window's, frame included.
    QTRY_COMPARE(form.frameGeometry(), frame);
    // The sides are read back only once the frame has settled. They report whole pixels times 15
    // and not the twips that were set: a width of 6500 becomes 433 pixels and reads back as 6495.
    QCOMPARE(form.leftTwips(), static_cast<float>(reported.x()));
    QCOMPARE(form.topTwips(), static_cast<float>(reported.y()));
    QCOMPARE(form.widthTwips(), static_cast<float>(reported.width()));
    QCOMPARE(form.heightTwips(), static_cast<float>(reported.height()));
}

void TestControls::endProgramEndsAtOnce() {
    CountingForm form;
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QEventLoop loop;
    int laterEvents = 0;
    // Both timers are due as soon as the loop runs, and the one that ends the program was started
    // first. The second stands for work that is still waiting at that moment.
    QTimer::singleShot(0, &platform::endProgram);
    QTimer::singleShot(0, &form, [&laterEvents] { ++laterEvents; });
    // Only a guard against hanging: a loop that endProgram failed to end returns 1.
    QTimer guard;
    connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    // Ten seconds is far more than the two immediate timers need, so in a normal run the guard
    // never fires.
    guard.start(10'000);

    // The loop is a local one started by the test, so endProgram has to end whatever loop the
    // thread is running. It returns the code 0, and the checks after it show that the form was
    // neither asked to unload nor hidden on the way.
    QCOMPARE(loop.exec(), 0);
    QCOMPARE(form.unloads, 0);
    QVERIFY(form.isVisible());
    // Nothing that was queued behind the end runs.
    QCOMPARE(laterEvents, 0);
}

// Creates the QApplication before the first test runs, since widgets cannot exist without one.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
