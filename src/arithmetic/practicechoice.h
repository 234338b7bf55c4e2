// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which problem the practice asks next, from the learner's state and a seed; the same state
// and seed always give the same problem.
//
// The rule for facts, at the learner's next Check. A fact waits, counted in Checks since it was
// last asked: 2 problems when it was last answered wrong, or right but slower than the fluency
// time; else an interval that starts at 5 problems and doubles with each further answer right in
// time in a row, up to 80.
//  - The last 2 problems shown, the one on screen among them, are not shown again (in a set of
//    3 or more); every rule below takes only the others.
//  - First, a missed or slow fact whose wait is over: the one missed first, so that it comes
//    back after 2 to 4 others.
//  - Then a fact not yet fluent whose interval is over; then a new fact, at random, while fewer
//    than 3 are being learned (asked, never yet fluent).
//  - Then a fluent fact for review: at random among the quarter of them asked longest ago. Once
//    every fact is fluent, this reviews the whole set.
//  - Else a fact not yet fluent before its interval is over.
// Among several facts due, one at random of the quarter furthest through their waits.
#pragma once

#include "practicestate.h"
#include "problem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace arithmetic {

// The rule's numbers.
struct PracticeRule {
    // Problems between two asks of a fact, at least, and at most for a missed one.
    static constexpr std::int64_t spacing = 2;
    static constexpr std::int64_t longestReturn = 4;
    // The interval of a fact not yet fluent last answered right in time: this many problems
    // after the first such answer in a row, growing by the factor after each further one, up to
    // the longest.
    static constexpr std::int64_t firstInterval = 5;
    static constexpr std::int64_t growth = 2;
    static constexpr std::int64_t longestInterval = 80;
    // Facts new at once.
    static constexpr std::int64_t newAtOnce = 3;
};

// The next fact of the set, which is not empty. recent holds the last problems shown in this
// run, at most 2, the one on screen last.
Problem nextFact(std::span<const Problem> facts, const PracticeState& state,
                 std::span<const Problem> recent, std::uint64_t seed);

// Where the problems are drawn at random (more digits than facts have): a missed problem of
// the operation, below the ranges of its first and second number, that has waited 2 problems
// and is none of the recent ones, the one missed first; or nothing, and the problem is drawn.
std::optional<Problem> missedProblemDue(const PracticeState& state, Operation operation,
                                        const std::array<std::int64_t, 2>& ranges,
                                        std::span<const Problem> recent);

} // namespace arithmetic
