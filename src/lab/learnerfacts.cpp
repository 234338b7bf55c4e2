// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learnerfacts.h"

namespace lab {

namespace {

// The largest numbers of any fact: 9 X 9 and 9, a one-digit second number.
constexpr std::int64_t largestFirstOfFact = 81;
constexpr std::int64_t largestSecondOfFact = 9;

} // namespace

LearnerFacts::LearnerFacts(std::int64_t fluentTenths)
    : m_state(fluentTenths) {}

std::size_t LearnerFacts::indexOf(arithmetic::Operation operation, arithmetic::FactPlace place) {
    return static_cast<std::size_t>(operation) * placesPerOperation +
           static_cast<std::size_t>(place.a * 10 + place.b);
}

void LearnerFacts::add(const CountedCheck& check) {
    // A learner's Checks come day by day, so the day is nearly always the last one's.
    if (m_days.empty() || check.day != m_lastDay) {
        m_days.insert(check.day);
        m_lastDay = check.day;
    }
    std::optional<arithmetic::FactPlace> place;
    arithmetic::Problem problem{check.operation, check.first, 0};
    if (check.first <= largestFirstOfFact && check.second <= largestSecondOfFact) {
        problem.second = static_cast<std::int32_t>(check.second);
        place = arithmetic::placeOf(problem);
    }
    const auto operation = static_cast<std::size_t>(check.operation);
    if (!place) {
        Totals& totals = m_otherProblems[{check.operation, check.firstDigits, check.secondDigits}];
        ++totals.problems;
        totals.right += check.right ? 1 : 0;
    } else {
        // Only the facts' own tries make their states, so the other problems are left out.
        const bool wasFluent = m_state.stateOf(problem) == arithmetic::FactState::Fluent;
        m_state.add(problem, check.right, check.tenths);
        const bool isFluent = m_state.stateOf(problem) == arithmetic::FactState::Fluent;
        m_fluent[operation] += int(isFluent) - int(wasFluent);
        Tries& tries = m_tries[indexOf(check.operation, *place)];
        ++tries.tries;
        tries.wrong += check.right ? 0 : 1;
        tries.lastTenths = check.tenths;
        tries.lastDay = check.day;
    }
    // Every day of the operation's Checks, even one with no fact among them.
    std::map<std::int32_t, int>& byDay = m_fluentByDay[operation];
    if (byDay.empty() || byDay.rbegin()->first != check.day) {
        byDay[check.day] = m_fluent[operation];
    } else {
        byDay.rbegin()->second = m_fluent[operation];
    }
}

arithmetic::FactState LearnerFacts::stateAt(arithmetic::Operation operation,
                                            arithmetic::FactPlace place) const {
    const std::optional<arithmetic::Problem> fact = arithmetic::factAt(operation, place);
    return fact ? m_state.stateOf(*fact) : arithmetic::FactState::Unseen;
}

const LearnerFacts::Tries& LearnerFacts::triesAt(arithmetic::Operation operation,
                                                 arithmetic::FactPlace place) const {
    return m_tries[indexOf(operation, place)];
}

int LearnerFacts::fluentFacts(arithmetic::Operation operation) const {
    return m_fluent[static_cast<std::size_t>(operation)];
}

} // namespace lab
