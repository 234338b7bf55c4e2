// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The clocks a record reads: the local time of day an answer was checked, and a steady count
// of milliseconds that times how long the learner took, whatever the time of day does.
#pragma once

#include <QDateTime>
#include <cstdint>

namespace lab {

class Clock {
public:
    virtual ~Clock() = default;
    // The local time, with its offset from UTC.
    virtual QDateTime now() const = 0;
    // Milliseconds since a fixed moment; never goes back.
    virtual std::int64_t steadyMilliseconds() const = 0;
};

// The system's clocks.
class SystemClock : public Clock {
public:
    QDateTime now() const override;
    std::int64_t steadyMilliseconds() const override;
};

} // namespace lab
