// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "learnermodel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace bench {

namespace {

// Traces are never younger than this when a fact is answered: the answer comes at least this
// long after the feedback that made the last one.
constexpr double youngestAge = 0.5;

} // namespace

LearnerModel::LearnerModel(std::size_t factCount, std::uint64_t seed)
    : m_engine(seed)
    , m_ease(factCount)
    , m_traces(factCount) {
    for (double& ease : m_ease) {
        // Box and Muller's normal deviate from two uniform ones.
        const double radius = std::sqrt(-2 * std::log(1 - uniform()));
        ease = easeDeviation * radius * std::cos(2 * std::numbers::pi * uniform());
    }
}

double LearnerModel::uniform() {
    // 53 random bits: the same fractions from the same seed with any standard library.
    return static_cast<double>(m_engine() >> 11) * 0x1p-53;
}

double LearnerModel::activationAt(std::size_t fact, double time) const {
    double strength = 0;
    for (const Trace& trace : m_traces[fact]) {
        strength += std::pow(std::max(time - trace.time, youngestAge), -trace.decay);
    }
    if (strength <= 0) {
        return -std::numeric_limits<double>::infinity();
    }
    return m_ease[fact] + std::log(strength);
}

double LearnerModel::activation(std::size_t fact) const {
    return activationAt(fact, m_now);
}

ModelAnswer LearnerModel::answer(std::size_t fact) {
    const double strength = activation(fact);
    // Logistic noise of scale s.
    const double draw = std::clamp(uniform(), 1e-12, 1 - 1e-12);
    const double noisy = strength + s * std::log(draw / (1 - draw));
    if (noisy > tau) {
        return {true, latencyFactor * std::exp(-noisy) + latencyFloor};
    }
    if (uniform() < workedOutRight) {
        return {true, workedOutFastest + (workedOutSlowest - workedOutFastest) * uniform()};
    }
    return {false, wrongFastest + (wrongSlowest - wrongFastest) * uniform()};
}

void LearnerModel::practise(std::size_t fact) {
    const double before = activation(fact);
    const double decay = c * (std::isinf(before) ? 0 : std::exp(before)) + a;
    m_traces[fact].push_back({m_now, decay});
}

void LearnerModel::spend(double seconds) {
    m_now += seconds;
}

void LearnerModel::sleep(double seconds) {
    m_now += h * seconds;
}

double LearnerModel::chanceOfRetrievalWithin(std::size_t fact, double seconds) const {
    const double strength = activation(fact);
    if (std::isinf(strength) || seconds <= latencyFloor) {
        return 0;
    }
    // Retrieved, and within the time: the noisy activation above both tau and the activation
    // whose latency is the time.
    const double needed = std::max(tau, std::log(latencyFactor / (seconds - latencyFloor)));
    return 1 / (1 + std::exp((needed - strength) / s));
}

} // namespace bench
