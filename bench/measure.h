// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Timing helpers for the benchmarks: repeated measures summed up as median and 95th percentile,
// and bringing a window's changes to the screen before the clock stops.
#pragma once

#include "frameapplication.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

struct Spread {
    double median = 0; // milliseconds
    double p95 = 0;
    double framesPerRepetition = 0;
};

inline Spread spreadOf(std::vector<double> milliseconds, double framesPerRepetition = 0) {
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t size = milliseconds.size();
    const double median = size % 2 ? milliseconds[size / 2]
                                   : (milliseconds[size / 2 - 1] + milliseconds[size / 2]) / 2;
    return {median, milliseconds[std::min(size - 1, size * 95 / 100)], framesPerRepetition};
}

// Delivers what the change posted, the update request with it, so the changed widgets are
// painted and the backing store flushed before this returns: the cost of a change includes
// what it costs to show it.
inline void showChanges() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Milliseconds that act and the showing of its changes take.
inline double timed(const std::function<void()>& act) {
    QElapsedTimer timer;
    timer.start();
    act();
    showChanges();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Runs prepare (not timed) and then act followed by showChanges (timed) the given number of
// times, counting the frames flushed while timed.
inline Spread measure(int repetitions, const std::function<void(int)>& prepare,
                      const std::function<void(int)>& act) {
    auto* application = static_cast<FrameApplication*>(QCoreApplication::instance());
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(repetitions));
    long long frames = 0;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        if (prepare) {
            prepare(repetition);
        }
        showChanges();
        const long long framesBefore = application->frames();
        QElapsedTimer timer;
        timer.start();
        act(repetition);
        showChanges();
        milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        frames += application->frames() - framesBefore;
    }
    return spreadOf(std::move(milliseconds), static_cast<double>(frames) / repetitions);
}

} // namespace bench
