// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicechoice.h"

#include "facts.h"

#include <algorithm>
#include <vector>

namespace arithmetic {

namespace {

// SplitMix64: a few well-mixed numbers from one seed.
class SeededChoice {
public:
    explicit SeededChoice(std::uint64_t seed)
        : m_state(seed) {}
    // A whole number from 0 to count - 1 (count at least 1).
    std::size_t below(std::size_t count) {
        m_state += 0x9E3779B97F4A7C15u;
        std::uint64_t mixed = m_state;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
        mixed ^= mixed >> 31;
        return static_cast<std::size_t>(mixed % count);
    }

private:
    std::uint64_t m_state;
};

using History = PracticeState::History;

const PracticeState::Try& newest(const History& history) {
    return history.last[static_cast<std::size_t>(history.count - 1)];
}

// The problems asked since the history's last Check, before the learner's next one.
std::int64_t waited(const History& history, const PracticeState& state) {
    return state.checks() - history.lastCheck;
}

// The problems a fact waits before it is due again: 2 when it was last missed or slow, else an
// interval that grows with its answers in time in a row.
std::int64_t waitOf(const History& history, const PracticeState& state) {
    if (!state.inTime(newest(history))) {
        return PracticeRule::spacing;
    }
    std::int64_t interval = PracticeRule::firstInterval;
    for (std::int64_t more = 1; more < history.inTimeInARow; ++more) {
        interval = std::min(interval * PracticeRule::growth, PracticeRule::longestInterval);
    }
    return interval;
}

// The first quarter of so many, at least 1: a choice among the facts that lead, which still
// leaves the child no order to learn by heart.
std::size_t quarterOf(std::size_t count) {
    return std::max<std::size_t>(1, (count + 3) / 4);
}

struct Candidate {
    const Problem* fact;
    const History* history;
    // How far it is through its wait: 1 when due, more when overdue.
    double due;
};

} // namespace

Problem nextFact(std::span<const Problem> facts, const PracticeState& state,
                 std::span<const Problem> recent, std::uint64_t seed) {
    SeededChoice chance(seed);
    // In a set of 2, only the one on screen gives way; a set of 1 has no other.
    const std::span<const Problem> kept = facts.size() >= 3 ? recent
                                          : facts.size() == 2
                                              ? recent.last(std::min<std::size_t>(recent.size(), 1))
                                              : recent.first(0);
    std::vector<const Problem*> unseen;
    std::vector<Candidate> seen;
    std::int64_t beingLearned = 0;
    for (const Problem& fact : facts) {
        const History* history = state.historyOf(fact);
        if (history && !history->everFluent) {
            ++beingLearned;
        }
        if (std::ranges::find(kept, fact) != kept.end()) {
            continue;
        }
        if (!history) {
            unseen.push_back(&fact);
        } else {
            seen.push_back({&fact, history,
                            static_cast<double>(waited(*history, state)) /
                                static_cast<double>(waitOf(*history, state))});
        }
    }
    const auto missedOrSlow = [&state](const Candidate& candidate) {
        return !state.inTime(newest(*candidate.history));
    };
    // At random among the quarter of the candidates furthest through their waits.
    const auto furthest = [&chance](std::vector<Candidate>& candidates) {
        std::ranges::sort(candidates, std::ranges::greater(), &Candidate::due);
        return *candidates[chance.below(quarterOf(candidates.size()))].fact;
    };

    // A missed or slow fact once due: the one missed first.
    const Candidate* missed = nullptr;
    for (const Candidate& candidate : seen) {
        if (missedOrSlow(candidate) && candidate.due >= 1 &&
            (!missed || candidate.history->lastCheck < missed->history->lastCheck)) {
            missed = &candidate;
        }
    }
    if (missed) {
        return *missed->fact;
    }
    // Then a fact not fluent whose interval is over, a new fact, a fluent fact for review (the
    // longest unasked, as reviews wait for nothing else), a fact not fluent before its time.
    std::vector<Candidate> due;
    std::vector<Candidate> fluent;
    std::vector<Candidate> early;
    for (const Candidate& candidate : seen) {
        if (state.stateOf(*candidate.fact) == FactState::Fluent) {
            fluent.push_back(candidate);
        } else {
            (candidate.due >= 1 ? due : early).push_back(candidate);
        }
    }
    if (!due.empty()) {
        return furthest(due);
    }
    if (!unseen.empty() && beingLearned < PracticeRule::newAtOnce) {
        return *unseen[chance.below(unseen.size())];
    }
    if (!fluent.empty()) {
        std::ranges::sort(fluent, {},
                          [](const Candidate& candidate) { return candidate.history->lastCheck; });
        return *fluent[chance.below(quarterOf(fluent.size()))].fact;
    }
    if (!early.empty()) {
        return furthest(early);
    }
    if (!unseen.empty()) {
        return *unseen[chance.below(unseen.size())];
    }
    // A set of 1: its one fact.
    return facts.front();
}

std::optional<Problem> missedProblemDue(const PracticeState& state, Operation operation,
                                        const std::array<std::int64_t, 2>& ranges,
                                        std::span<const Problem> recent) {
    std::optional<Problem> due;
    std::int64_t dueSince = 0;
    for (const auto& [problem, history] : state.histories()) {
        const bool fits = problem.operation == operation && problem.first < ranges[0] &&
                          problem.second < ranges[1] && !isFact(problem) &&
                          std::ranges::find(recent, problem) == recent.end();
        if (fits && state.stateOf(problem) == FactState::Missed &&
            waited(history, state) >= PracticeRule::spacing &&
            (!due || history.lastCheck < dueSince)) {
            due = problem;
            dueSince = history.lastCheck;
        }
    }
    return due;
}

} // namespace arithmetic
