// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The draws and Checks whose cost could depend on their input, against typical ones: a
// subtrahend drawn under a one-digit minuend from a nine-digit range, a Next under "-" with
// nine digits in both numbers, and pasting and checking answers of up to a megabyte.
#include "drillmath.h"
#include "frameapplication.h"
#include "measure.h"
#include "program.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

namespace {

// Nanoseconds per call of draw over a million calls, the median of 15 such batches; the
// fractions are drawn beforehand so that only the draw is timed.
double nanosecondsPerDraw(const std::function<std::int32_t(double)>& draw) {
    platform::RandomSource random;
    std::vector<double> fractions(4096);
    for (double& fraction : fractions) {
        fraction = random.nextFraction();
    }
    constexpr int calls = 1'000'000;
    std::vector<double> batches;
    volatile std::int64_t sink = 0;
    for (int batch = 0; batch < 15; ++batch) {
        QElapsedTimer timer;
        timer.start();
        std::int64_t sum = 0;
        for (int call = 0; call < calls; ++call) {
            sum += draw(fractions[static_cast<std::size_t>(call) & 4095]);
        }
        batches.push_back(static_cast<double>(timer.nsecsElapsed()) / calls);
        sink = sink + sum;
    }
    return bench::spreadOf(batches).median;
}

// One row of the window table: the median and 95th percentile in milliseconds, and the median
// against the typical interaction's.
void printRow(const char* name, double milliseconds, double p95, double typical) {
    std::printf("| %-48s | %10.4f | %10.4f | %6.2f |\n", name, milliseconds, p95,
                milliseconds / typical);
}

} // namespace

int main(int argc, char* argv[]) {
    bench::FrameApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 1000;
    // The pasted answers' sizes in characters (each one line of digits) and how often each is
    // pasted; a megabyte is 1048576 of them.
    const QStringList pasteSizes =
        QString::fromLatin1(argc > 2 ? argv[2] : "4096,16384,65536,1048576").split(u',');
    const int pastes = argc > 3 ? std::atoi(argv[3]) : 1;

    const double typicalSubtrahend = nanosecondsPerDraw(
        [](double fraction) { return arithmetic::drawSubtrahend(fraction, 100, 57); });
    const double worstSubtrahend = nanosecondsPerDraw(
        [](double fraction) { return arithmetic::drawSubtrahend(fraction, 1'000'000'000, 3); });
    const double typicalOperand =
        nanosecondsPerDraw([](double fraction) { return arithmetic::drawOperand(fraction, 10); });

    const QTemporaryDir folder;
    Program program(folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    bool answered = false;
    const auto readyForNext = [&](int) {
        if (!answered) {
            typeAnswer(window, QStringLiteral("12"));
            click(ui.check);
        }
        answered = true;
    };
    const auto next = [&](int) {
        click(ui.next);
        answered = false;
    };
    const bench::Spread nextAdding = bench::measure(repetitions, readyForNext, next);
    click(ui.operation(arithmetic::Operation::Subtract));
    answered = false;
    const bench::Spread nextSubtracting = bench::measure(repetitions, readyForNext, next);
    setDigits(ui.firstDigits, 9);
    setDigits(ui.secondDigits, 9);
    const bench::Spread nextSubtractingNine = bench::measure(repetitions, readyForNext, next);
    if (shownNumber(ui.firstNumber->text()) < shownNumber(ui.secondNumber->text())) {
        qFatal("a subtraction with a larger second number");
    }
    setDigits(ui.secondDigits, 1);
    setDigits(ui.firstDigits, 1);
    click(ui.operation(arithmetic::Operation::Add));

    // The learner pastes with the keyboard into the answer box: one unbroken line of digits, the
    // costliest text for both the box's layout and the reading of the leading number.
    const auto readyToPaste = [&](int) {
        if (answered) {
            click(ui.next);
            answered = false;
        }
        click(ui.txtAttempt);
    };
    const auto check = [&](int) {
        click(ui.check);
        answered = true;
    };
    const bench::Spread checkTypical = bench::measure(
        repetitions,
        [&](int repetition) {
            readyToPaste(repetition);
            QTest::keyClicks(ui.txtAttempt, QStringLiteral("12"));
        },
        check);
    struct Pasted {
        qsizetype size;
        bench::Spread paste, check, marking, disabling;
    };
    std::vector<Pasted> pasted;
    for (const QString& size : pasteSizes) {
        const qsizetype characters = size.toLongLong();
        QString digits(characters, u'0');
        for (qsizetype at = 0; at < characters; ++at) {
            digits[at] = QChar(static_cast<char16_t>(u'1' + at % 9));
        }
        QGuiApplication::clipboard()->setText(digits);
        std::vector<double> pasteTimes, checkTimes, markingTimes, disablingTimes;
        for (int repetition = 0; repetition < pastes; ++repetition) {
            readyToPaste(repetition);
            pasteTimes.push_back(bench::timed(
                [&] { QTest::keyClick(ui.txtAttempt, Qt::Key_V, Qt::ControlModifier); }));
            // The answer box keeps the first 1024 characters of a paste.
            if (ui.txtAttempt->text().size() != std::min<qsizetype>(characters, 1024)) {
                qFatal("the answer box holds %lld characters after the paste",
                       static_cast<long long>(ui.txtAttempt->text().size()));
            }
            checkTimes.push_back(bench::timed([&] { check(repetition); }));
            // Two parts of the Check, timed apart once it is done: marking the box's text, and
            // disabling the box (with its repaint) after enabling it again untimed.
            markingTimes.push_back(bench::timed([&] {
                (void)arithmetic::isRightAnswer(ui.txtAttempt->text(),
                                                platform::ExactNumber::fromInteger(12));
            }));
            ui.txtAttempt->setEnabled(true);
            bench::showChanges();
            disablingTimes.push_back(bench::timed([&] { ui.txtAttempt->setEnabled(false); }));
        }
        pasted.push_back({characters, bench::spreadOf(pasteTimes), bench::spreadOf(checkTimes),
                          bench::spreadOf(markingTimes), bench::spreadOf(disablingTimes)});
        std::fprintf(stderr, "pasted %lld characters\n", static_cast<long long>(characters));
    }

    std::printf("draws: median ns per call of a million, QT_QPA_PLATFORM=%s\n\n",
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("| %-48s | %10s |\n", "draw", "ns / call");
    std::printf("|%s|-----------:|\n", "--------------------------------------------------");
    std::printf("| %-48s | %10.2f |\n", "drawOperand, range 10 (typical)", typicalOperand);
    std::printf("| %-48s | %10.2f |\n", "drawSubtrahend, range 100, number1 57 (typical)",
                typicalSubtrahend);
    std::printf("| %-48s | %10.2f |\n", "drawSubtrahend, range 10^9, number1 3", worstSubtrahend);
    std::printf("\nthrough the window: %d repetitions, %d pastes\n\n", repetitions, pastes);
    std::printf("| %-48s | %10s | %10s | %6s |\n", "interaction", "median ms", "p95 ms", "x typ.");
    std::printf("|%s|-----------:|-----------:|-------:|\n",
                "--------------------------------------------------");
    printRow("Next, \"+\", 1 and 1 digits (typical)", nextAdding.median, nextAdding.p95,
             nextAdding.median);
    printRow("Next, \"-\", 1 and 1 digits", nextSubtracting.median, nextSubtracting.p95,
             nextAdding.median);
    printRow("Next, \"-\", 9 and 9 digits", nextSubtractingNine.median, nextSubtractingNine.p95,
             nextAdding.median);
    printRow("Check of a typed \"12\" (typical)", checkTypical.median, checkTypical.p95,
             checkTypical.median);
    for (const Pasted& item : pasted) {
        const QByteArray pasteName =
            "paste (Ctrl+V) of " + QByteArray::number(item.size) + " digits";
        const QByteArray checkName = "Check of " + QByteArray::number(item.size) + " digits";
        printRow(pasteName.constData(), item.paste.median, item.paste.p95, checkTypical.median);
        printRow(checkName.constData(), item.check.median, item.check.p95, checkTypical.median);
        printRow("  of it: marking the text", item.marking.median, item.marking.p95,
                 checkTypical.median);
        printRow("  of it: disabling the box, repaint included", item.disabling.median,
                 item.disabling.p95, checkTypical.median);
    }
    return 0;
}
