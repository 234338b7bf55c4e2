// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whatever placement is stored, the window opens usable on the screen it is shown on: at least
// as large as its controls need and wholly on the screen where it fits. Run once per screen
// (size and scale) by ctest; the screen comes from the platform's configuration.
#include "program.h"
#include "twips.h"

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
    QTest::newRow("defaults") << QStringList{"1000", "1000", "6500", "6500"};
    QTest::newRow("far right and below") << QStringList{"90000", "90000", "6500", "6500"};
    QTest::newRow("far left and above") << QStringList{"-90000", "-90000", "6500", "6500"};
    QTest::newRow("left beyond the screen") << QStringList{"50000", "1000", "6500", "6500"};
    QTest::newRow("negative height") << QStringList{"1000", "1000", "6500", "-5"};
    QTest::newRow("one pixel") << QStringList{"1000", "1000", "15", "15"};
    QTest::newRow("larger than any screen") << QStringList{"1000", "1000", "3e38", "3e38"};
    QTest::newRow("half off the right edge") << QStringList{"14000", "1000", "6500", "6500"};
}

void TestOnScreen::storedPlacement() {
    QFETCH(QStringList, stored);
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
    const QRect asStored = platform::rectFromTwips(stored[0].toDouble(), stored[1].toDouble(),
                                                   stored[2].toDouble(), stored[3].toDouble());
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
