// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The list to pick an entry from: an entry picked by Enter, one click or one touch, the first
// made current as the list takes the focus; each row as tall as its text's ink, marks above and
// below the line included, and its font and row grown with the form's scale.
#include "activewindow.h"
#include "displayfont.h"
#include "layoutscale.h"
#include "listbox.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::registerBundledFonts(); }
    void picked_data();
    void picked();
    void rowsHoldTheirInk_data();
    void rowsHoldTheirInk();
};

void TestListBox::picked_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("row");
    QTest::newRow("Enter on the first, current as the focus came") << "enter" << 0;
    QTest::newRow("Down and Return") << "down" << 1;
    QTest::newRow("a click") << "click" << 2;
    QTest::newRow("a touch") << "touch" << 1;
}

void TestListBox::picked() {
    QFETCH(QString, way);
    QFETCH(int, row);
    QWidget window;
    window.resize(300, 300);
    auto* list = new platform::ListBox(&window);
    list->setGeometry(10, 10, 280, 280);
    for (const char* name : {"Asha", "Ravi", "Meera"}) {
        list->addEntry(QString::fromLatin1(name), "Arial", 12);
    }
    QSignalSpy picks(list, &platform::ListBox::picked);
    QVERIFY(showActive(window));
    list->setFocus();
    QTRY_COMPARE(list->currentRow(), 0);
    const QPoint at = list->visualItemRect(list->item(row)).center();
    if (way == u"enter") {
        QTest::keyClick(list, Qt::Key_Enter);
    } else if (way == u"down") {
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    } else if (way == u"click") {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        static QPointingDevice* screen = QTest::createTouchDevice();
        QTest::touchEvent(list->viewport(), screen).press(0, at, list->viewport());
        QTest::touchEvent(list->viewport(), screen).release(0, at, list->viewport());
    }
    QCOMPARE(picks.size(), 1);
    QCOMPARE(picks.front().front().toInt(), row);
}

void TestListBox::rowsHoldTheirInk_data() {
    QTest::addColumn<QByteArray>("fontName");
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin") << QByteArray("Arial") << "Asha Rao";
    QTest::newRow("Devanagari, marks above and below")
        << QByteArray("Movane")
        << QString::fromUtf8("\xe0\xa4\x95\xe0\xa5\x83\xe0\xa4\xb7\xe0"
                             "\xa5\x8d\xe0\xa4\xa3\xe0\xa4\xbe \xe0\xa4"
                             "\xb6\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa5\x80");
    QTest::newRow("Gujarati") << QByteArray("Bodrane_01") << QString::fromUtf8("મીરા પટેલ");
    QTest::newRow("Gurmukhi") << QByteArray("Quenvel01") << QString::fromUtf8("ਗੁਰਪ੍ਰੀਤ ਕੌਰ");
}

// At every scale the row holds the ink of its text, above and below, and grows with the scale.
void TestListBox::rowsHoldTheirInk() {
    QFETCH(QByteArray, fontName);
    QFETCH(QString, text);
    platform::ListBox list(nullptr);
    list.addEntry(text, fontName, 14.25);
    int lastHeight = 0;
    for (const double factor : {1.0, 1.5, 2.0, 4.0}) {
        list.applyLayout({factor, QPointF()}, QRect(0, 0, int(400 * factor), int(300 * factor)));
        const QFont font = list.item(0)->font();
        QCOMPARE(font.pointSizeF(), 14.25 * factor);
        const QFontMetricsF metrics(font);
        const QRectF ink = metrics.tightBoundingRect(text);
        const QSize room = list.item(0)->sizeHint();
        // Centred in the row as the toolkit draws it: the ink's reach beyond the line on either
        // side fits within half of what the row has beyond the line's height.
        const qreal spare = (room.height() - metrics.height()) / 2;
        QVERIFY2(-ink.top() - metrics.ascent() < spare && ink.bottom() - metrics.descent() < spare,
                 qPrintable(QStringLiteral("at %1").arg(factor)));
        QVERIFY(room.width() > ink.right());
        QVERIFY(room.height() > lastHeight);
        lastHeight = room.height();
    }
}

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
