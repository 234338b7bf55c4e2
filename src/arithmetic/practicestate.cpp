// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicestate.h"

#include "facts.h"

#include <algorithm>

namespace arithmetic {

PracticeState::PracticeState(std::int64_t fluentTenths)
    : m_fluentTenths(fluentTenths) {}

// The count goes up before anything else, so even an answer that leaves no history moves every
// other problem's wait on by one Check.
void PracticeState::add(const Problem& problem, bool right, std::int64_t tenths) {
    ++m_checks;
    if (!isFact(problem) && right) {
        m_histories.erase(problem);
        return;
    }
    History& history = m_histories[problem];
    const Try attempt{right, tenths};
    // While a slot is free the try is appended; after that the oldest is dropped, so tries A, B, C
    // followed by D become B, C, D.
    if (history.count < static_cast<int>(history.last.size())) {
        history.last[static_cast<std::size_t>(history.count++)] = attempt;
    } else {
        std::shift_left(history.last.begin(), history.last.end(), 1);
        history.last.back() = attempt;
    }
    history.inTimeInARow = inTime(attempt) ? history.inTimeInARow + 1 : 0;
    // Must follow the storing of the try, because fluent() reads it from the array. Once true it
    // stays true, whatever later tries bring.
    history.everFluent = history.everFluent || fluent(history);
    history.lastCheck = m_checks;
}

const PracticeState::History* PracticeState::historyOf(const Problem& problem) const {
    const auto found = m_histories.find(problem);
    return found == m_histories.end() ? nullptr : &found->second;
}

bool PracticeState::fluent(const History& history) const {
    // The test for zero comes first, as it keeps the index from becoming -1.
    if (history.count == 0 || !history.last[static_cast<std::size_t>(history.count - 1)].right) {
        return false;
    }
    const auto tries = std::span(history.last).first(static_cast<std::size_t>(history.count));
    // The newest try must be right but may be slow: with a limit of 60, right answers in 50, 60
    // and 70 tenths still count as fluent.
    return std::ranges::count_if(tries, [this](const Try& attempt) { return inTime(attempt); }) >=
           2;
}

FactState PracticeState::stateOf(const Problem& problem) const {
    const History* history = historyOf(problem);
    if (!history || history->count == 0) {
        return FactState::Unseen;
    }
    if (!history->last[static_cast<std::size_t>(history->count - 1)].right) {
        return FactState::Missed;
    }
    return fluent(*history) ? FactState::Fluent : FactState::BeingLearned;
}

} // namespace arithmetic
