// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the practice knows of one learner: for each problem asked, the last three tries at it
// (right or not, and in how many tenths of a second), and when it was last asked, counted in
// the learner's Checks. Built from the learner's Checks one by one, in their order, so that a
// state rebuilt from a record equals the one the run that wrote it built.
#pragma once

#include "problem.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>

namespace arithmetic {

// A fact is unseen until first asked, missed while its last try was wrong, fluent while it was
// right the last time and right within the fluency time in at least 2 of its last 3 tries,
// and being learned otherwise.
enum class FactState { Unseen, BeingLearned, Fluent, Missed };

class PracticeState {
public:
    struct Try {
        bool right = false;
        std::int64_t tenths = 0;
        friend bool operator==(const Try&, const Try&) = default;
    };
    struct History {
        // The last tries, oldest first; `count` of them hold one.
        std::array<Try, 3> last = {};
        int count = 0;
        // How many of its tries in a row, up to the last, were right within the fluency time.
        std::int64_t inTimeInARow = 0;
        // Whether it was ever fluent: until then it is a new fact being learned.
        bool everFluent = false;
        // The Check it was last asked at, counted from 1.
        std::int64_t lastCheck = 0;
        friend bool operator==(const History&, const History&) = default;
    };

    // Right within the fluency time means in at most this many tenths of a second.
    explicit PracticeState(std::int64_t fluentTenths = 60);

    // The learner's next Check: the problem, whether it was right and how long it took.
    void add(const Problem& problem, bool right, std::int64_t tenths);

    // The problem's history, or null for a problem never asked. A problem that is no fact is
    // kept only while it is missed: all the practice asks of it is to come back.
    const History* historyOf(const Problem& problem) const;
    FactState stateOf(const Problem& problem) const;
    bool inTime(const Try& attempt) const {
        return attempt.right && attempt.tenths <= m_fluentTenths;
    }

    const std::map<Problem, History>& histories() const { return m_histories; }
    // The Checks added so far.
    std::int64_t checks() const { return m_checks; }
    std::int64_t fluentTenths() const { return m_fluentTenths; }

    friend bool operator==(const PracticeState&, const PracticeState&) = default;

private:
    bool fluent(const History& history) const;

    std::int64_t m_fluentTenths;
    std::int64_t m_checks = 0;
    std::map<Problem, History> m_histories;
};

} // namespace arithmetic
