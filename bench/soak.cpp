// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A long session through the real widgets: type an answer, Check, Next, many times over, some
// answers wrong on purpose. Reports whether the marks line is exact at the end and how the
// resident memory moved after the first thousand cycles.
#include "frameapplication.h"
#include "measure.h"
#include "procstatus.h"
#include "program.h"

#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char* argv[]) {
    bench::FrameApplication application(argc, argv);
    const long cycles = argc > 1 ? std::atol(argv[1]) : 100'000;
    constexpr long settledAfter = 1000;

    const QTemporaryDir folder;
    Program program(folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    long rightAnswers = 0;
    long attempts = 0;
    long rssSettled = 0;
    QElapsedTimer timer;
    timer.start();
    for (long cycle = 1; cycle <= cycles; ++cycle) {
        // The default problem is a sum of two one-digit numbers; every seventh answer is one
        // too many.
        const bool right = cycle % 7 != 0;
        answerTheSum(window, right);
        click(ui.check);
        bench::showChanges();
        ++attempts;
        rightAnswers += right ? 1 : 0;
        click(ui.next);
        bench::showChanges();
        if (cycle == settledAfter) {
            rssSettled = bench::statusKilobytes("VmRSS");
        }
        if (cycle % 10'000 == 0) {
            std::fprintf(stderr, "%ld cycles, VmRSS %ld kB\n", cycle,
                         bench::statusKilobytes("VmRSS"));
        }
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const long rssEnd = bench::statusKilobytes("VmRSS");

    // " 6 /  7 = 85.71 %": right answers and attempts with a leading space for their sign, and
    // the percentage with two decimals.
    const QString percentage = QString::number(
        100.0 * static_cast<double>(rightAnswers) / static_cast<double>(attempts), 'f', 2);
    const QString expected =
        QStringLiteral(" %1 /  %2 = %3 %").arg(rightAnswers).arg(attempts).arg(percentage);
    const QString shown = ui.lblMarks->text();
    std::printf("cycles %ld in %.1f s (%.3f ms per cycle), QT_QPA_PLATFORM=%s\n", cycles, seconds,
                seconds * 1000 / static_cast<double>(cycles),
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("marks line shown    \"%s\"\n", qPrintable(shown));
    std::printf("marks line expected \"%s\"  %s\n", qPrintable(expected),
                shown == expected ? "exact" : "DIFFERENT");
    std::printf("VmRSS after %ld cycles %ld kB, after %ld cycles %ld kB, growth %ld kB\n",
                settledAfter, rssSettled, cycles, rssEnd, rssEnd - rssSettled);
    std::printf("VmHWM %ld kB\n", bench::statusKilobytes("VmHWM"));
    return shown == expected ? 0 : 1;
}
