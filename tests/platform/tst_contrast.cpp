// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of readable colours: the contrast ratio at its ends, and the colour found for text that
// does not reach the ratio, pinned to the 8-bit colour the search gives, the way from either
// side of the background and a ratio no colour reaches.
#include "contrast.h"

#include <QTest>

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void ratioEnds_data();
    void ratioEnds();
    void readableColour_data();
    void readableColour();
};

void TestContrast::ratioEnds_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself") << QColor(0x6c6c6c) << QColor(0x6c6c6c) << 1.0;
}

void TestContrast::ratioEnds() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QCOMPARE(platform::contrastRatio(first, second), ratio);
}

void TestContrast::readableColour_data() {
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("found");
    QTest::newRow("readable already") << QColor(0x202020) << QColor(0xefefef) << 4.5 << "#ff202020";
    QTest::newRow("light style's disabled grey")
        << QColor(0xbebebe) << QColor(0xefefef) << 4.5 << "#ff6c6c6c";
    QTest::newRow("dark palette's disabled grey")
        << QColor(0x5a5a5a) << QColor(0x2d2d2d) << 4.5 << "#ff949494";
    QTest::newRow("red stays a red") << QColor(Qt::red) << QColor(0xefefef) << 4.5 << "#ffdc0000";
    QTest::newRow("lighter than a light background")
        << QColor(Qt::white) << QColor(0xd0d0d0) << 4.5 << "#ff595959";
    QTest::newRow("finer than 8 bits")
        << QColor::fromRgbF(0.7451f, 0.7452f, 0.7453f) << QColor(0xefefef) << 4.5 << "#ff6c6c6c";
    QTest::newRow("darker than a dark background")
        << QColor(0x101010) << QColor(0x404040) << 4.5 << "#ffababab";
    QTest::newRow("no colour reaches the ratio")
        << QColor(0x808080) << QColor(0x808080) << 22.0 << "#ff000000";
}

void TestContrast::readableColour() {
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QFETCH(QString, found);
    const QColor readable = platform::readableOn(wanted, background, ratio);
    QCOMPARE(readable.name(QColor::HexArgb), found);
}

QTEST_GUILESS_MAIN(TestContrast)
#include "tst_contrast.moc"
