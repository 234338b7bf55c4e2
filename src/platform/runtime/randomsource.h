// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The random fractions from which problems are drawn.
#pragma once

#include <random>

namespace platform {

// Uniform fractions in [0, 1). The generator is never seeded, so every run of the program
// draws the same sequence, as every new instance does.
class RandomSource {
public:
    double nextFraction();

private:
    std::mt19937_64 m_engine; // default seed on purpose
};

} // namespace platform
