// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of alternating runs of two programs, A and B: the times and peak memory of each
// and the ratio of each pair, reported as medians with the pair ratios' spread. The runners
// alternate A and B so that a change in the machine's load falls on both alike.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct PairFigures {
    std::vector<double> timesA, timesB, peaksA, peaksB, timeRatios, peakRatios;

    // A run is anything with milliseconds and peakKilobytes.
    template <class Run> void add(const Run& a, const Run& b) {
        timesA.push_back(a.milliseconds);
        timesB.push_back(b.milliseconds);
        peaksA.push_back(static_cast<double>(a.peakKilobytes));
        peaksB.push_back(static_cast<double>(b.peakKilobytes));
        timeRatios.push_back(a.milliseconds / b.milliseconds);
        peakRatios.push_back(static_cast<double>(a.peakKilobytes) /
                             static_cast<double>(b.peakKilobytes));
    }

    // One line each for the times and the peaks, in the format given: the medians of A and B,
    // the median ratio A/B, and the smallest and largest ratio.
    void print(const char* timeFormat, const char* peakFormat) const {
        std::printf(timeFormat, median(timesA), median(timesB), median(timeRatios),
                    *std::min_element(timeRatios.begin(), timeRatios.end()),
                    *std::max_element(timeRatios.begin(), timeRatios.end()));
        std::printf(peakFormat, median(peaksA), median(peaksB), median(peakRatios),
                    *std::min_element(peakRatios.begin(), peakRatios.end()),
                    *std::max_element(peakRatios.begin(), peakRatios.end()));
    }
};

} // namespace bench
