// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tally.h"

namespace lab {

// A time is stored before any total changes, so m_problems equals the sum of the counts in m_short
// and m_long, which the ranks rely on. tenths becomes an index and must not be negative.
bool Tally::count(bool right, std::int64_t tenths, std::size_t source) {
    if (tenths < shortTenths) {
        const auto at = static_cast<std::size_t>(tenths);
        if (at >= m_short.size()) {
            m_short.resize(at + 1, 0);
        }
        ++m_short[at];
    } else {
        const auto found = m_long.find(tenths);
        if (found != m_long.end()) {
            ++found->second;
        } else if (m_long.size() < longTimesLimit) {
            m_long.emplace(tenths, 1);
        } else {
            return false;
        }
    }
    ++m_problems;
    m_right += right ? 1 : 0;
    if (m_sources.empty() || m_sources.back().source != source) {
        m_sources.push_back({source, 0});
    }
    ++m_sources.back().problems;
    return true;
}

std::int64_t Tally::timeAtRank(std::int64_t rank) const {
    std::int64_t below = 0;
    for (std::size_t tenths = 0; tenths < m_short.size(); ++tenths) {
        below += m_short[tenths];
        if (rank < below) {
            return static_cast<std::int64_t>(tenths);
        }
    }
    // The long times are all at least shortTenths and the map runs upwards, so the count of times
    // below carries on from the table in order.
    for (const auto& [tenths, count] : m_long) {
        below += count;
        if (rank < below) {
            return tenths;
        }
    }
    return 0;
}

std::int64_t Tally::medianTenths() const {
    if (m_problems == 0) {
        return 0;
    }
    // Ranks start at 0: of 4 times the middle ones have ranks 1 and 2, and 41 and 44 tenths give
    // (41 + 44 + 1) / 2 = 43.
    const std::int64_t middle = m_problems / 2;
    if (m_problems % 2 == 1) {
        return timeAtRank(middle);
    }
    return (timeAtRank(middle - 1) + timeAtRank(middle) + 1) / 2;
}

} // namespace lab
