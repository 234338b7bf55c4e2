// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How many problems a modelled learner (learnermodel.h) needs until all 100 "X" facts are
// fluent at once, by the program's own judgement of fluency (right within the fluency time in 2
// of the last 3 tries, and right the last time): with the practice of facts choosing each
// problem, and with the drill's own draw, two operands of one digit drawn at random. Each seed
// is one learner, the same learner under both; the figures are over many seeds.
//
// A problem takes the learner's answer time, then 2 s to read the result and press Next; under
// the practice a wrong answer takes 3 s more for typing the correct one (which the model counts
// as no practice of its own). Sessions are 10 minutes of problems, one a day.
//
// Usage: practice_simulation [SEEDS [FLUENCY_TENTHS [LIMIT [THREADS]]]]
//        (default 200 seeds, 60 tenths, at most 100,000 problems each, 4 threads)
#include "drillmath.h"
#include "facts.h"
#include "learnermodel.h"
#include "practicechoice.h"
#include "practicestate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

using arithmetic::Problem;

constexpr double resultSeconds = 2.0;
constexpr double correctionSeconds = 3.0;
constexpr double sessionSeconds = 10 * 60;
constexpr double daySeconds = 24 * 60 * 60;
constexpr double knownChance = 0.8;
// The model is asked whether every fact is known once in this many problems.
constexpr long knownEvery = 10;

enum class Draw { Practice, Random };

struct Outcome {
    long problems = 0; // to all fluent, or the limit when never
    bool reached = false;
    // To every fact known by the model: a chance of at least knownChance of retrieving it within
    // the fluency time, or the limit when never.
    long knownAfter = 0;
    long sessions = 0; // the sessions begun by then
    // At that moment and a day later, the model's chance of retrieving each fact within the
    // fluency time: the lowest of the facts, and their mean.
    double lowestNow = 0;
    double meanNow = 0;
    double lowestNextDay = 0;
};

// Tenths of a second as the record writes them: milliseconds, rounded half up to tenths.
std::int64_t tenthsOf(double seconds) {
    const auto milliseconds = static_cast<std::int64_t>(std::llround(seconds * 1000));
    return (milliseconds + 50) / 100;
}

std::size_t indexOf(const Problem& fact) {
    return static_cast<std::size_t>(fact.first * 10 + fact.second);
}

// The lowest of the facts' chances of a retrieval within the fluency time, now.
double lowestChance(const bench::LearnerModel& learner, std::int64_t fluentTenths) {
    double lowest = 1;
    for (std::size_t fact = 0; fact < 100; ++fact) {
        lowest = std::min(
            lowest, learner.chanceOfRetrievalWithin(fact, static_cast<double>(fluentTenths) / 10));
    }
    return lowest;
}

// The chances at the moment every fact is fluent, and a day later (in a copy of the learner).
void takeChances(Outcome& outcome, const bench::LearnerModel& learner, std::int64_t fluentTenths) {
    outcome.lowestNow = lowestChance(learner, fluentTenths);
    for (std::size_t fact = 0; fact < 100; ++fact) {
        outcome.meanNow +=
            learner.chanceOfRetrievalWithin(fact, static_cast<double>(fluentTenths) / 10) / 100;
    }
    bench::LearnerModel nextDay = learner;
    nextDay.sleep(daySeconds);
    outcome.lowestNextDay = lowestChance(nextDay, fluentTenths);
}

Outcome simulate(Draw draw, std::uint64_t seed, std::int64_t fluentTenths, long limit) {
    const std::vector<Problem> facts = arithmetic::factsOf(arithmetic::Operation::Multiply);
    bench::LearnerModel learner(facts.size(), seed);
    arithmetic::PracticeState state(fluentTenths);
    // The drill's own draw, as the window makes it from its random fractions.
    std::mt19937_64 fractions(seed ^ 0x5EED5EED5EEDu);
    const auto fraction = [&fractions] {
        return static_cast<double>(fractions() >> 11) * 0x1p-53;
    };
    std::vector<Problem> recent;
    std::size_t fluent = 0;
    double sessionStart = learner.now();
    Outcome outcome;
    long sessions = 1;
    for (long problem = 1; problem <= limit; ++problem) {
        Problem next;
        if (draw == Draw::Practice) {
            next = arithmetic::nextFact(facts, state, recent, fractions());
        } else {
            next = {arithmetic::Operation::Multiply, arithmetic::drawOperand(fraction(), 10),
                    arithmetic::drawOperand(fraction(), 10)};
        }
        const std::size_t fact = indexOf(next);
        const bool wasFluent = state.stateOf(next) == arithmetic::FactState::Fluent;
        const bench::ModelAnswer answer = learner.answer(fact);
        learner.spend(answer.seconds);
        state.add(next, answer.right, tenthsOf(answer.seconds));
        learner.practise(fact);
        learner.spend(resultSeconds +
                      (draw == Draw::Practice && !answer.right ? correctionSeconds : 0));
        recent.push_back(next);
        if (recent.size() > 2) {
            recent.erase(recent.begin());
        }
        const bool isFluent = state.stateOf(next) == arithmetic::FactState::Fluent;
        fluent += isFluent && !wasFluent ? 1 : 0;
        fluent -= wasFluent && !isFluent ? 1 : 0;
        if (fluent == facts.size() && !outcome.reached) {
            outcome.problems = problem;
            outcome.reached = true;
            outcome.sessions = sessions;
            takeChances(outcome, learner, fluentTenths);
        }
        if (outcome.knownAfter == 0 && problem % knownEvery == 0 &&
            lowestChance(learner, fluentTenths) >= knownChance) {
            outcome.knownAfter = problem;
        }
        if (outcome.reached && outcome.knownAfter != 0) {
            break;
        }
        if (learner.now() - sessionStart >= sessionSeconds) {
            learner.sleep(daySeconds - (learner.now() - sessionStart));
            sessionStart = learner.now();
            ++sessions;
        }
    }
    if (!outcome.reached) {
        outcome.problems = limit;
        outcome.sessions = sessions;
        takeChances(outcome, learner, fluentTenths);
    }
    if (outcome.knownAfter == 0) {
        outcome.knownAfter = limit;
    }
    return outcome;
}

// The value at the fraction of the sorted values, by the nearest rank.
template <class Value> Value quantile(std::vector<Value> values, double at) {
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(std::ceil(at * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

void report(const char* name, const std::vector<Outcome>& outcomes) {
    std::vector<long> problems;
    std::vector<long> sessions;
    std::vector<double> lowestNow;
    std::vector<double> meanNow;
    std::vector<double> lowestNextDay;
    std::vector<long> known;
    long reached = 0;
    for (const Outcome& outcome : outcomes) {
        problems.push_back(outcome.problems);
        sessions.push_back(outcome.sessions);
        lowestNow.push_back(outcome.lowestNow);
        meanNow.push_back(outcome.meanNow);
        lowestNextDay.push_back(outcome.lowestNextDay);
        known.push_back(outcome.knownAfter);
        reached += outcome.reached ? 1 : 0;
    }
    std::printf("%-13s %8ld %8ld %8ld %8ld %8ld %6ld/%-4zu %8ld %6.2f %6.2f %6.2f %8ld %8ld\n",
                name, quantile(problems, 0.0), quantile(problems, 0.25), quantile(problems, 0.5),
                quantile(problems, 0.75), quantile(problems, 1.0), reached, outcomes.size(),
                quantile(sessions, 0.5), quantile(lowestNow, 0.5), quantile(meanNow, 0.5),
                quantile(lowestNextDay, 0.5), quantile(known, 0.5), quantile(known, 1.0));
}

} // namespace

int main(int argc, char* argv[]) {
    const long seeds = argc > 1 ? std::atol(argv[1]) : 200;
    const std::int64_t fluentTenths = argc > 2 ? std::atol(argv[2]) : 60;
    const long limit = argc > 3 ? std::atol(argv[3]) : 100'000;
    const long threads = std::max(1L, argc > 4 ? std::atol(argv[4]) : 4);
    if (seeds < 1 || fluentTenths < 1 || limit < 1) {
        std::fprintf(stderr, "usage: practice_simulation [SEEDS [FLUENCY_TENTHS [LIMIT "
                             "[THREADS]]]]\n");
        return 2;
    }
    std::vector<Outcome> practised(static_cast<std::size_t>(seeds));
    std::vector<Outcome> drawn(static_cast<std::size_t>(seeds));
    std::atomic<long> nextSeed = 0;
    std::vector<std::thread> workers;
    for (long worker = 0; worker < threads; ++worker) {
        workers.emplace_back([&] {
            for (long seed = nextSeed++; seed < seeds; seed = nextSeed++) {
                const auto at = static_cast<std::size_t>(seed);
                const auto learner = static_cast<std::uint64_t>(seed) + 1;
                practised[at] = simulate(Draw::Practice, learner, fluentTenths, limit);
                drawn[at] = simulate(Draw::Random, learner, fluentTenths, limit);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    std::printf("%ld learners, fluency time %.1f s, at most %ld problems each\n", seeds,
                static_cast<double>(fluentTenths) / 10, limit);
    std::printf(
        "problems until all 100 X facts are fluent at once (sessions of 10 minutes begun by "
        "then); the model's\nchance then of retrieving a fact in time (lowest and mean of the "
        "facts, and the lowest a day later),\nmedians; known: problems until the model gives "
        "every fact a chance of %.1f or more (median, most)\n",
        knownChance);
    std::printf("%-13s %8s %8s %8s %8s %8s %11s %8s %6s %6s %6s %8s %8s\n", "draw", "fewest",
                "25 %", "median", "75 %", "most", "reached", "sessions", "lowest", "mean", "day on",
                "known", "most");
    report("practice", practised);
    report("today's draw", drawn);
    std::vector<double> ratios;
    long halfOrLess = 0;
    for (std::size_t at = 0; at < practised.size(); ++at) {
        const double ratio =
            static_cast<double>(practised[at].problems) / static_cast<double>(drawn[at].problems);
        ratios.push_back(ratio);
        halfOrLess += ratio <= 0.5 && practised[at].reached ? 1 : 0;
    }
    std::printf("practice / today's draw, learner by learner (a learner never reached counts at "
                "the limit):\n  median %.3f, 75 %% %.3f, largest %.3f; at most half for %ld of "
                "%ld learners\n",
                quantile(ratios, 0.5), quantile(ratios, 0.75), quantile(ratios, 1.0), halfOrLess,
                seeds);
    return 0;
}
