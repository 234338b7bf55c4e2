// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's icon: title bars and task bars get the hand-drawn picture for each size they ask
// for (the 16-colour XPMs the icon script draws), not a scaled copy of another size.
#include "program.h"

#include <QTemporaryDir>

class TestWindowIcon : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void drawnSizes_data();
    void drawnSizes();

private:
    StoreFolder m_folder;
};

void TestWindowIcon::drawnSizes_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("drawing");
    QTest::newRow("16x16") << 16 << QStringLiteral(ORLIMO_ICON_FOLDER "/orlimo-16.xpm");
    QTest::newRow("32x32") << 32 << QStringLiteral(ORLIMO_ICON_FOLDER "/orlimo-32.xpm");
}

void TestWindowIcon::drawnSizes() {
    QFETCH(int, size);
    QFETCH(QString, drawing);
    Program program(m_folder.path());
    const QIcon icon = program.window().windowIcon();

    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage expected = QImage(drawing).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(expected.size(), QSize(size, size));
    const QImage shown =
        icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown, expected);
    // The slate's rounded corners leave the outermost pixel bare; its middle is painted.
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(shown.pixel(size / 2, size / 2)), 255);
}

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
