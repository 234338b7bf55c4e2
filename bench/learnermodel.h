// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A modelled learner for the practice simulation (bench/practice_simulation.cpp): how likely a
// child is to answer a fact right, and how fast, given when the fact was practised before. The
// model is fixed here, before and apart from any rule that chooses problems, and the simulation
// runs every rule against the same model; a rule is never judged by a model tuned to it.
//
// Memory: the activation-based model of the spacing effect of Pavlik and Anderson (2005),
// "Practice and forgetting effects on vocabulary memory: an activation-based model of the
// spacing effect", Cognitive Science 29, 559-586, itself built on the declarative memory of
// ACT-R (Anderson and Lebiere 1998, "The Atomic Components of Thought"). Every practice of a
// fact leaves a trace whose strength falls as a power of its age; the activation of a fact is
//     m(t) = beta + ln( sum over its traces i of (t - t_i) ^ -d_i ),
// and the decay of each new trace depends on how active the fact was when it was made,
//     d_i = c * exp(m(t_i)) + a,
// so a practice while the fact is still fresh (massed) decays fast and one after a pause
// (spaced) lasts: the spacing effect. A fact never practised has no activation (minus
// infinity). Time is in seconds; between two sessions only a fraction h of the time counts
// (their "psychological time"), which is how the model spans sessions a day apart.
//   a = 0.177, c = 0.217, tau = -0.704, s = 0.255 (the fitted values of the 2005 paper as this
//   author recalls them), h = 0.025 (the same authors' scaling of time between sessions,
//   Pavlik and Anderson 2008, "Using a model to compute the optimal schedule of practice",
//   Journal of Experimental Psychology: Applied 14, 101-117).
//   beta, each fact's ease for this learner: normal with mean 0 and deviation 0.25, drawn once
//   per learner from its seed (the items and learners of the 2008 model differ so; the
//   deviation is this model's choice).
//
// Answering: a retrieval succeeds when the activation plus logistic noise of scale s exceeds
// the threshold tau, so the chance of a retrieval is 1 / (1 + exp((tau - m) / s)); it takes
// F * exp(-(m + noise)) + T0 seconds, ACT-R's latency of a retrieval, so time falls as the
// fact grows stronger (F = 2.0 s and T0 = 1.5 s, for reading the problem and typing a one- or
// two-digit answer, are this model's choices for a child of seven or eight). A retrieval gives
// the right answer. When it fails the child works the answer out, as children fall back on
// counting and repeated addition for facts they do not yet know (Siegler 1988, "Strategy
// choice procedures and the development of multiplication skill", Journal of Experimental
// Psychology: General 117, 258-275): right with chance 0.7 in 5 to 15 seconds, otherwise a
// wrong answer in 3 to 12 seconds, both uniform (this model's choices: slow and error-prone,
// as that work reports backup strategies to be).
//
// Feedback: each answer checked leaves one trace of the fact, right or wrong, at the moment
// the correct answer is shown (every problem shows it). Typing the correct answer again after
// a wrong one leaves none: the model gives a correction step no benefit of its own, only the
// time it takes, so that a rule with one is not favoured by the model.
//
// The time a problem takes beyond the answer is the simulation's (bench/practice_simulation.cpp):
// 2 s to read the result and press Next, 3 s more to retype a wrong answer where the rule asks
// for it, and sessions of 10 minutes, one a day.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace bench {

struct ModelAnswer {
    bool right = false;
    double seconds = 0;
};

class LearnerModel {
public:
    // A learner of this many facts, each fact's ease drawn from the seed, which also starts
    // the chances of its answers.
    LearnerModel(std::size_t factCount, std::uint64_t seed);

    // The child answers the fact now: a retrieval, or the answer worked out.
    ModelAnswer answer(std::size_t fact);
    // The correct answer of the fact is shown now: one more trace.
    void practise(std::size_t fact);

    // Time passes within a session, or between two sessions (counted as h of it).
    void spend(double seconds);
    void sleep(double seconds);

    // The fact's activation now; minus infinity before its first practice.
    double activation(std::size_t fact) const;
    // The chance that the fact is retrieved now within the seconds.
    double chanceOfRetrievalWithin(std::size_t fact, double seconds) const;

    double now() const { return m_now; }

    // The model's constants, as the comment above gives them.
    static constexpr double a = 0.177;
    static constexpr double c = 0.217;
    static constexpr double tau = -0.704;
    static constexpr double s = 0.255;
    static constexpr double h = 0.025;
    static constexpr double easeDeviation = 0.25;
    static constexpr double latencyFactor = 2.0;
    static constexpr double latencyFloor = 1.5;
    static constexpr double workedOutRight = 0.7;
    static constexpr double workedOutFastest = 5.0;
    static constexpr double workedOutSlowest = 15.0;
    static constexpr double wrongFastest = 3.0;
    static constexpr double wrongSlowest = 12.0;

private:
    struct Trace {
        double time;
        double decay;
    };
    double activationAt(std::size_t fact, double time) const;
    double uniform();

    std::mt19937_64 m_engine;
    std::vector<double> m_ease;
    std::vector<std::vector<Trace>> m_traces;
    double m_now = 0;
};

} // namespace bench
