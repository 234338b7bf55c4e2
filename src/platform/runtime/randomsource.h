// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The random fractions from which problems are drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace platform {

// Uniform fractions in [0, 1). Unless it is given a seed, the generator is never seeded, so
// every run of the program draws the same sequence, as every new instance does.
class RandomSource {
public:
    RandomSource() = default;
    // With a seed, the sequence that seed starts; with none, the same one as ever.
    explicit RandomSource(std::optional<std::uint64_t> seed);

    double nextFraction();

private:
    std::mt19937_64 m_engine; // the default seed unless one is given
};

} // namespace platform
