// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock.h"

#include <chrono>

namespace lab {

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

std::int64_t SystemClock::steadyMilliseconds() const {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // The cast cuts off what is finer than a millisecond, so 1.9 ms counts as 1; only the
    // difference of two readings tells a time.
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

} // namespace lab
