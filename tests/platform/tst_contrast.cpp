// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of readable colours: the contrast ratio at its ends and for colours whose ratio is known
// without the code's formula, and the colour found for text that does not reach the ratio, pinned
// to the 8-bit colour the search gives, the way from either side of the background and a ratio no
// colour reaches.
#include "contrast.h"

#include <QTest>
#include <cmath>

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void ratioEnds_data();
    void ratioEnds();
    void knownRatios_data();
    void knownRatios();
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

// Black and white alone pin nothing between them: any luminance from 0 to 1 gives them 21 and
// 1. These pin the channels' weights, the flare of 0.05 on both sides and both pieces of the
// sRGB curve, each worked out by hand.
void TestContrast::knownRatios_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("within");
    // A full channel on black: its weight and the flare, over the flare alone.
    QTest::newRow("red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.252 << 1e-9;
    QTest::newRow("green on black") << QColor(Qt::green) << QColor(Qt::black) << 15.304 << 1e-9;
    QTest::newRow("blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.444 << 1e-9;
    QTest::newRow("yellow on black") << QColor(Qt::yellow) << QColor(Qt::black) << 19.556 << 1e-9;
    // White's 1.05 over the channel's weight and flare: 1.05 / 0.2626 and 1.05 / 0.1222.
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 3.99848 << 1e-5;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59247 << 1e-5;
    // Up to 10 of 255 the light is linear, the level / 255 / 12.92: 1 + 10 / 164.73.
    QTest::newRow("grey of level 10 on black")
        << QColor(0x0a0a0a) << QColor(Qt::black) << 1.06071 << 1e-5;
    // Above it the curve: level 128 gives 0.21586 of white's light, so 1.05 / 0.26586.
    QTest::newRow("middle grey on white")
        << QColor(0x808080) << QColor(Qt::white) << 3.94944 << 1e-5;
    // The threshold greys on white: #767676 is the lightest that reaches 4.5 (4.54), #777777
    // the first that falls short (4.48).
    QTest::newRow("lightest grey to read on white")
        << QColor(0x767676) << QColor(Qt::white) << 4.54 << 0.005;
    QTest::newRow("first grey too light on white")
        << QColor(0x777777) << QColor(Qt::white) << 4.48 << 0.005;
}

void TestContrast::knownRatios() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QFETCH(double, within);
    const double measured = platform::contrastRatio(first, second);
    QVERIFY2(std::abs(measured - ratio) <= within, qPrintable(QString::number(measured, 'g', 10)));
    // The ratio is the same either way round.
    QCOMPARE(platform::contrastRatio(second, first), measured);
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
