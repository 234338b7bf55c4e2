// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the mirrored scroll bar on the real widget: the learner's arrows, keys and wheel, the
// values the program sets, the range kept, and Change raised inside the call that changed the
// value, so that its handler may change it again.
#include "activewindow.h"
#include "vscrollbar.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace {

// What the learner does to a scroll bar.
enum class Gesture { UpArrow, DownArrow, KeyUp, KeyDown, PageUp, PageDown, WheelUp, WheelDown };

// Carries out one gesture on the bar and returns once it has been handled, so the caller can read
// the value straight away. The clicks rely on the style drawing an arrow at each end: in a bar 43
// pixels high they land at y = 3 and y = 39, each three pixels from the edge row.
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
        // 120 is one notch of an ordinary wheel in Qt's units, positive when turned away from the
        // user.
        const int delta = gesture == Gesture::WheelUp ? 120 : -120;
        // The pixel delta is left empty, so the angle delta alone tells how far the wheel turned.
        QWheelEvent wheel(middle, bar.mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &wheel);
        break;
    }
    }
}

// A window holding one scroll bar the size the drill gives its digit bars.
struct ScrollBarWindow {
    // Must stay declared before bar, whose initialiser passes the window as parent. The window
    // then owns the bar and deletes it.
    QWidget window;
    platform::VScrollBar* bar = new platform::VScrollBar(&window);
    int changes = 0;

    ScrollBarWindow() {
        window.resize(100, 100);
        bar->setGeometry(10, 10, 19, 43);
        // Counts from construction on, so changes made while a test sets up its range and start
        // value are counted too; tests reset the counter before the step they measure.
        QObject::connect(bar, &platform::VScrollBar::change, bar, [this] { ++changes; });
    }
};

} // namespace

// The gesture tests use a bar in a shown, active window, while the tests of values set by the
// program use a bar without a parent that is never shown.
class TestVScrollBar : public QObject {
    Q_OBJECT

private slots:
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
};

void TestVScrollBar::scrollBarGestures_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("start");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("expected");

    // The drill's digit bars have 9 at the top and 1 at the bottom.
    QTest::newRow("up arrow raises") << 9 << 1 << 1 << Gesture::UpArrow << 2;
    QTest::newRow("down arrow lowers") << 9 << 1 << 5 << Gesture::DownArrow << 4;
    QTest::newRow("Up key raises") << 9 << 1 << 1 << Gesture::KeyUp << 2;
    QTest::newRow("Down key lowers") << 9 << 1 << 5 << Gesture::KeyDown << 4;
    // The page keys are expected to move by one, like the arrows: 5 becomes 6, not a jump across
    // the range.
    QTest::newRow("Page Up raises") << 9 << 1 << 5 << Gesture::PageUp << 6;
    QTest::newRow("Page Down lowers") << 9 << 1 << 5 << Gesture::PageDown << 4;
    QTest::newRow("wheel up raises") << 9 << 1 << 1 << Gesture::WheelUp << 2;
    QTest::newRow("wheel down lowers") << 9 << 1 << 5 << Gesture::WheelDown << 4;
    QTest::newRow("up arrow at the top") << 9 << 1 << 9 << Gesture::UpArrow << 9;
    QTest::newRow("down arrow at the bottom") << 9 << 1 << 1 << Gesture::DownArrow << 1;
    QTest::newRow("wheel up at the top") << 9 << 1 << 9 << Gesture::WheelUp << 9;
    QTest::newRow("Down key at the bottom") << 9 << 1 << 1 << Gesture::KeyDown << 1;
    // With the smaller value at the top nothing is mirrored.
    QTest::newRow("unmirrored up arrow") << 1 << 9 << 5 << Gesture::UpArrow << 4;
    QTest::newRow("unmirrored Down key") << 1 << 9 << 5 << Gesture::KeyDown << 6;
    QTest::newRow("unmirrored wheel up") << 1 << 9 << 5 << Gesture::WheelUp << 4;
}

void TestVScrollBar::scrollBarGestures() {
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, start);
    QFETCH(Gesture, gesture);
    QFETCH(int, expected);

    ScrollBarWindow fixture;
    // The window has to be active before setFocus below can give the bar the keyboard focus.
    QVERIFY(showActive(fixture.window));
    fixture.bar->setMinMax(top, bottom);
    fixture.bar->setScrollValue(start);
    QCOMPARE(fixture.bar->scrollValue(), start);
    fixture.bar->setFocus();
    fixture.changes = 0;

    perform(*fixture.bar, gesture);
    QCOMPARE(fixture.bar->scrollValue(), expected);
    // A gesture that moves the value raises Change exactly once, as from 1 to 2; one against the
    // end, as up from 9, raises none.
    QCOMPARE(fixture.changes, expected == start ? 0 : 1);
}

void TestVScrollBar::scrollBarStaysWithinItsRange() {
    ScrollBarWindow fixture;
    QVERIFY(showActive(fixture.window));
    fixture.bar->setMinMax(9, 1);
    fixture.bar->setScrollValue(1);
    fixture.bar->setFocus();
    fixture.changes = 0;

    // From 1, eight presses reach 9 and the other twelve must neither move the value nor raise
    // Change, hence the count of 8 below.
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
    // The counter was not reset in between: 8 changes going up and 8 coming down make 16.
    QCOMPARE(fixture.changes, 16);
}

void TestVScrollBar::scrollBarProgramValues_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("bottom") << 1 << 1;
    QTest::newRow("middle") << 4 << 4;
    QTest::newRow("top") << 9 << 9;
    // Values outside the range are moved to the nearer end, although the larger number is passed
    // first to setMinMax: 15 gives 9 and -3 gives 1.
    QTest::newRow("above the top") << 15 << 9;
    QTest::newRow("below the bottom") << -3 << 1;
}

void TestVScrollBar::scrollBarProgramValues() {
    QFETCH(int, value);
    QFETCH(int, expected);

    platform::VScrollBar bar(nullptr);
    bar.setMinMax(9, 1);
    bar.setScrollValue(value);
    QCOMPARE(bar.scrollValue(), expected);
}

void TestVScrollBar::changeIsRaisedInsideSetValue() {
    platform::VScrollBar bar(nullptr);
    bar.setMinMax(9, 1);
    bar.setScrollValue(1);
    QList<int> seen;
    // Connected only after the start value is set, so that setting it is not recorded. The handler
    // reads the bar itself, which must already hold the new value when the signal comes.
    connect(&bar, &platform::VScrollBar::change, &bar, [&] { seen.append(bar.scrollValue()); });

    bar.setScrollValue(3);
    // No events are processed between the call and this check, so a Change that was queued or put
    // off would leave the list empty.
    QCOMPARE(seen, QList<int>{3});
    bar.setScrollValue(3);
    // Setting the value it already has raises nothing.
    QCOMPARE(seen, QList<int>{3});
    bar.setScrollValue(7);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(seen, (QList<int>{3, 7}));
}

void TestVScrollBar::rangeChangeKeepsTheValue_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("newTop");
    QTest::addColumn<int>("newBottom");
    QTest::addColumn<int>("expected");

    QTest::newRow("unmirrored, wider") << 1 << 9 << 5 << 1 << 10 << 5;
    QTest::newRow("unmirrored, value cut off") << 1 << 9 << 8 << 1 << 6 << 6;
    // Tells keeping the value from keeping the place: 5 lies 9 - 5 = 4 steps below the top, and
    // four steps below the new top would be 6.
    QTest::newRow("mirrored, taller top") << 9 << 1 << 5 << 10 << 1 << 5;
    // Here the bottom end moves: 5 lies four steps above the old bottom, and counted from the new
    // one it would become 4.
    QTest::newRow("mirrored, lower bottom") << 9 << 1 << 5 << 9 << 0 << 5;
    QTest::newRow("mirrored, value cut off") << 9 << 1 << 1 << 9 << 2 << 2;
}

void TestVScrollBar::rangeChangeKeepsTheValue() {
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
    // Connected after the first range and value are set, so only the second setMinMax is counted.
    connect(&bar, &platform::VScrollBar::change, &bar, [&changes] { ++changes; });

    bar.setMinMax(newTop, newBottom);
    // VScrollBar::setMinMax keeps the value, not the underlying bar position, whichever end holds
    // the larger value; a value the new range cuts off moves to its nearest end and raises Change
    // once.
    QCOMPARE(bar.scrollValue(), expected);
    QCOMPARE(changes, expected == value ? 0 : 1);
}

void TestVScrollBar::changeHandlerMaySetTheValue() {
    platform::VScrollBar bar(nullptr);
    bar.setMinMax(9, 1);
    bar.setScrollValue(1);
    QStringList seen;
    connect(&bar, &platform::VScrollBar::change, &bar, [&] {
        seen.append(QStringLiteral("enter %1").arg(bar.scrollValue()));
        // Only the value 3 sets another one, which ends the nesting: the inner call arrives with 5
        // and goes no deeper.
        if (bar.scrollValue() == 3) {
            bar.setScrollValue(5);
        }
        seen.append(QStringLiteral("leave %1").arg(bar.scrollValue()));
    });

    bar.setScrollValue(3);
    // The inner Change runs to its end inside the outer handler, so "enter 5" and the first "leave
    // 5" come before the outer "leave", which also reads 5.
    QCOMPARE(seen, (QStringList{"enter 3", "enter 5", "leave 5", "leave 5"}));
    // The outer call must not put its own 3 back once the handler has returned.
    QCOMPARE(bar.scrollValue(), 5);
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestVScrollBar)
#include "tst_vscrollbar.moc"
