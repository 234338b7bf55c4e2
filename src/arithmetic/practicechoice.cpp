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

// The problems a fact last answered right in time waits before it comes back.
std::int64_t intervalOf(const History& history) {
    std::int64_t interval = PracticeRule::firstInterval;
    for (std::int64_t more = 1; more < history.rightInTime; ++more) {
        interval = std::min(interval * 2, PracticeRule::longestInterval);
    }
    return interval;
}

// The wait of a fact asked before it is due again: short when it was last missed or slow.
std::int64_t waitOf(const History& history, const PracticeState& state) {
    return state.inTime(newest(history)) ? intervalOf(history) : PracticeRule::spacing;
}

struct Candidate {
    const Problem* fact;
    const History* history; // null for a fact never asked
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
    std::vector<Candidate> unseen;
    std::vector<Candidate> waiting; // last wrong, slow or not yet fluent
    std::vector<Candidate> fluent;
    std::int64_t beingLearned = 0;
    for (const Problem& fact : facts) {
        const History* history = state.historyOf(fact);
        if (history && !history->everFluent) {
            ++beingLearned;
        }
        if (std::ranges::find(kept, fact) != kept.end()) {
            continue;
        }
        const FactState standing = state.stateOf(fact);
        if (standing == FactState::Unseen) {
            unseen.push_back({&fact, history});
        } else if (standing == FactState::Fluent && state.inTime(newest(*history))) {
            fluent.push_back({&fact, history});
        } else {
            waiting.push_back({&fact, history});
        }
    }

    // Missed or slow, then right in time: each once its wait is over, by how long overdue; a
    // missed fact's overdue time is the time since it was missed, so the first missed leads.
    const auto overdue = [&state](const Candidate& candidate) {
        return waited(*candidate.history, state) - waitOf(*candidate.history, state);
    };
    for (const bool missedOrSlow : {true, false}) {
        const Candidate* due = nullptr;
        for (const Candidate& candidate : waiting) {
            if (state.inTime(newest(*candidate.history)) != missedOrSlow &&
                overdue(candidate) >= 0 && (!due || overdue(candidate) > overdue(*due))) {
                due = &candidate;
            }
        }
        if (due) {
            return *due->fact;
        }
    }
    if (!unseen.empty() && beingLearned < PracticeRule::newAtOnce) {
        return *unseen[chance.below(unseen.size())].fact;
    }
    if (!fluent.empty()) {
        std::ranges::sort(fluent, {},
                          [](const Candidate& candidate) { return candidate.history->lastCheck; });
        const std::size_t oldest = std::max<std::size_t>(1, (fluent.size() + 3) / 4);
        return *fluent[chance.below(oldest)].fact;
    }
    if (!waiting.empty()) {
        return *std::ranges::max_element(waiting, {}, overdue)->fact;
    }
    if (!unseen.empty()) {
        return *unseen[chance.below(unseen.size())].fact;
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
