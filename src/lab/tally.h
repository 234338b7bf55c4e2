// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Checks of one learner under one operation, counted as the records stream by: how many,
// how many right, how many from each file, and the times to a Check as counts per tenth of a
// second (the record writes tenths), from which the median is exact. What it holds grows with
// the number of different times over shortTenths, not with the number of Checks, and stops
// growing at longTimesLimit of them: a record that one account forged to hold more different
// times than any lesson has cannot take the report's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace lab {

class Tally {
public:
    // Times below this many tenths are counted in a table by their tenth; longer ones, which
    // are rare, by their value.
    static constexpr std::int64_t shortTenths = 1024;
    // How many different times over shortTenths a tally keeps.
    static constexpr std::size_t longTimesLimit = 65536;

    // The Checks from one file, by its number among the files read.
    struct Source {
        std::size_t source;
        std::int64_t problems;
    };

    // Counts a Check from the file given. False, and nothing counted, when its time would be
    // one more different long time than the limit.
    bool count(bool right, std::int64_t tenths, std::size_t source);

    std::int64_t problems() const { return m_problems; }
    std::int64_t right() const { return m_right; }
    // The median of the times in tenths; between two middle values, halfway rounded up.
    std::int64_t medianTenths() const;
    // In the order they were first counted from; each file once, as files are read one after
    // the other.
    const std::vector<Source>& sources() const { return m_sources; }

private:
    // The time with that many times below it.
    std::int64_t timeAtRank(std::int64_t rank) const;

    std::int64_t m_problems = 0;
    std::int64_t m_right = 0;
    std::vector<std::int64_t> m_short;           // by tenth, as long as the longest short time
    std::map<std::int64_t, std::int64_t> m_long; // by time in tenths
    std::vector<Source> m_sources;
};

} // namespace lab
