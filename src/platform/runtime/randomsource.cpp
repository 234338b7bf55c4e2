// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "randomsource.h"

namespace platform {

RandomSource::RandomSource(std::optional<std::uint64_t> seed) {
    if (seed) {
        m_engine.seed(*seed);
    }
}

double RandomSource::nextFraction() {
    // The top 53 bits fill a double's significand exactly, so the fraction is never 1.0.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

} // namespace platform
