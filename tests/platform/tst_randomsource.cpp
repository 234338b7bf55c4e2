// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the random fractions problems are drawn from: they stay in [0, 1), every start
// draws the same sequence, and they reach the whole interval; a seed starts a sequence of its
// own, the same for the same seed.
#include "randomsource.h"

#include <QTest>
#include <array>
#include <vector>

class TestRandomSource : public QObject {
    Q_OBJECT

private slots:
    void fractionsStayBelowOne();
    void everyStartDrawsTheSameSequence();
    void everyTenthIsReached();
    void seedStartsASequenceOfItsOwn();
};

void TestRandomSource::fractionsStayBelowOne() {
    platform::RandomSource random;
    for (int draw = 0; draw < 100'000; ++draw) {
        const double fraction = random.nextFraction();
        if (fraction < 0.0 || fraction >= 1.0) {
            QFAIL(
                qPrintable(QStringLiteral("draw %1 gave %2").arg(draw).arg(fraction, 0, 'g', 17)));
        }
    }
}

void TestRandomSource::everyStartDrawsTheSameSequence() {
    platform::RandomSource first;
    std::vector<double> drawn;
    for (int draw = 0; draw < 1000; ++draw) {
        drawn.push_back(first.nextFraction());
    }
    // A second source started later, after the first has moved on, still starts from the top.
    platform::RandomSource second;
    for (int draw = 0; draw < 1000; ++draw) {
        QCOMPARE(second.nextFraction(), drawn[draw]);
    }
}

void TestRandomSource::everyTenthIsReached() {
    platform::RandomSource random;
    std::array<int, 10> hits{};
    for (int draw = 0; draw < 1000; ++draw) {
        ++hits[static_cast<std::size_t>(random.nextFraction() * 10)];
    }
    for (std::size_t tenth = 0; tenth < hits.size(); ++tenth) {
        QVERIFY2(hits[tenth] > 0, qPrintable(QStringLiteral("no fraction in tenth %1").arg(tenth)));
    }
}

void TestRandomSource::seedStartsASequenceOfItsOwn() {
    const auto firstDraws = [](platform::RandomSource source) {
        std::vector<double> drawn;
        for (int draw = 0; draw < 100; ++draw) {
            drawn.push_back(source.nextFraction());
        }
        return drawn;
    };
    const std::vector<double> unseeded = firstDraws(platform::RandomSource());
    QCOMPARE(firstDraws(platform::RandomSource(std::nullopt)), unseeded);
    const std::vector<double> seeded = firstDraws(platform::RandomSource(0x5eed));
    QCOMPARE(firstDraws(platform::RandomSource(0x5eed)), seeded);
    QVERIFY(seeded != unseeded);
    QVERIFY(firstDraws(platform::RandomSource(0x5eee)) != seeded);
}

QTEST_APPLESS_MAIN(TestRandomSource)
#include "tst_randomsource.moc"
