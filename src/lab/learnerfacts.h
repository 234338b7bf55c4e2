// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What one learner's Checks say of the facts, for the teacher's pages: each fact's state as the
// practice of facts judges it (the practice's own state, built from the learner's Checks in
// the order they were read, with the same fluency time), how often it was tried and wrong, its
// last try; the facts fluent at the end of each day practised; and the problems with more
// digits, totalled by operation and the digits of each number.
#pragma once

#include "countedcheck.h"
#include "facts.h"
#include "practicestate.h"

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <set>

namespace lab {

class LearnerFacts {
public:
    // A fact's tries, all of them, and the last.
    struct Tries {
        std::int64_t tries = 0;
        std::int64_t wrong = 0;
        std::int64_t lastTenths = 0;
        std::int32_t lastDay = 0;
    };
    // Problems that are no facts, by their operation and the digits of each number.
    struct Shape {
        arithmetic::Operation operation = arithmetic::Operation::Add;
        int firstDigits = 0;
        int secondDigits = 0;
        friend auto operator<=>(const Shape&, const Shape&) = default;
    };
    struct Totals {
        std::int64_t problems = 0;
        std::int64_t right = 0;
    };

    // A fact is fluent when right within this many tenths of a second, as in the practice.
    explicit LearnerFacts(std::int64_t fluentTenths);

    void add(const CountedCheck& check);

    // The state of the fact at the place; Unseen where the operation has no fact there.
    arithmetic::FactState stateAt(arithmetic::Operation operation,
                                  arithmetic::FactPlace place) const;
    const Tries& triesAt(arithmetic::Operation operation, arithmetic::FactPlace place) const;
    // How many of the operation's facts are fluent now.
    int fluentFacts(arithmetic::Operation operation) const;
    // The facts of the operation fluent at the end of each day it was practised on, by day.
    const std::map<std::int32_t, int>& fluentByDay(arithmetic::Operation operation) const {
        return m_fluentByDay[static_cast<std::size_t>(operation)];
    }
    // Every day with a Check, of any operation.
    const std::set<std::int32_t>& days() const { return m_days; }
    const std::map<Shape, Totals>& otherProblems() const { return m_otherProblems; }

private:
    static constexpr std::size_t placesPerOperation = 100;
    static std::size_t indexOf(arithmetic::Operation operation, arithmetic::FactPlace place);

    arithmetic::PracticeState m_state;
    std::array<Tries, arithmetic::operationCount * placesPerOperation> m_tries{};
    std::array<int, arithmetic::operationCount> m_fluent{};
    std::array<std::map<std::int32_t, int>, arithmetic::operationCount> m_fluentByDay;
    std::set<std::int32_t> m_days;
    std::int32_t m_lastDay = 0;
    std::map<Shape, Totals> m_otherProblems;
};

} // namespace lab
