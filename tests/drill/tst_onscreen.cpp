// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whatever placement is stored, the window opens usable on the screen it is shown on: at least
// as large as its controls need and wholly on the screen where it fits. Run once per screen
// (size and scale) by ctest; the screen comes from the platform's configuration.
#include "program.h"

#include <QScreen>

class TestOnScreen : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void storedPlacement_data();
    void storedPlacement();

private:
    StoreFolder m_folder;
};

void TestOnScreen::storedPlacement_data() {
    QTest::addColumn<QStringList>("stored"); // MainLeft, MainTop, MainWidth, MainHeight
    // The outer window as stored, in pixels: 15 twips to one, to the nearest (1000 twips are
    // 66.7 pixels, so 67; 6500 are 433.3, so 433; 50000 are 3333.3; 14000 are 933.3).
    QTest::addColumn<QRect>("asStored");
    QTest::newRow("defaults") << QStringList{"1000", "1000", "6500", "6500"}
                              << QRect(67, 67, 433, 433);
    QTest::newRow("far right and below")
        << QStringList{"90000", "90000", "6500", "6500"} << QRect(6000, 6000, 433, 433);
    QTest::newRow("far left and above")
        << QStringList{"-90000", "-90000", "6500", "6500"} << QRect(-6000, -6000, 433, 433);
    QTest::newRow("left beyond the screen")
        << QStringList{"50000", "1000", "6500", "6500"} << QRect(3333, 67, 433, 433);
    // -5 twips are -0.3 pixels, so none.
    QTest::newRow("negative height")
        << QStringList{"1000", "1000", "6500", "-5"} << QRect(67, 67, 433, 0);
    QTest::newRow("one pixel") << QStringList{"1000", "1000", "15", "15"} << QRect(67, 67, 1, 1);
    // Far beyond every screen.
    QTest::newRow("larger than any screen")
        << QStringList{"1000", "1000", "3e38", "3e38"} << QRect(67, 67, 1'000'000, 1'000'000);
    QTest::newRow("half off the right edge")
        << QStringList{"14000", "1000", "6500", "6500"} << QRect(933, 67, 433, 433);
}

void TestOnScreen::storedPlacement() {
    QFETCH(QStringList, stored);
    QFETCH(QRect, asStored);
    const QStringList keys{"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    std::map<QString, QString> values;
    for (qsizetype index = 0; index < keys.size(); ++index) {
        values[keys[index]] = stored[index];
    }
    Program program(m_folder.path(), values);
    frmMain& window = program.window();
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();

    // Every control lies within the area below the menu bar.
    const QRect client(QPoint(), window.clientArea()->size());
    for (const char* name : {"optLanguage(4)", "lblMarksMessage", "txtAnswer", "lblWrong",
                             "cmdCheck(0)", "cmdCheck(2)"}) {
        QWidget* control = controlNamed(window, QString::fromLatin1(name));
        const QRect placed(control->mapTo(window.clientArea(), QPoint()), control->size());
        QVERIFY2(client.contains(placed), name);
    }

    // Wholly on the screen where it fits; where it does not, from the screen's top left.
    if (frame.width() <= area.width()) {
        QVERIFY(frame.left() >= area.left() && frame.right() <= area.right());
    } else {
        QCOMPARE(frame.left(), area.left());
    }
    if (frame.height() <= area.height()) {
        QVERIFY(frame.top() >= area.top() && frame.bottom() <= area.bottom());
    } else {
        QCOMPARE(frame.top(), area.top());
    }

    // A placement that fits is taken as stored.
    if (area.contains(asStored) && asStored.width() >= frame.width() &&
        asStored.height() >= frame.height()) {
        QCOMPARE(frame, asStored);
    }

    // The store keeps what it held until the window closes.
    for (qsizetype index = 0; index < keys.size(); ++index) {
        QCOMPARE(program.stored(keys[index]), stored[index]);
    }
}

QTEST_MAIN(TestOnScreen)
#include "tst_onscreen.moc"
