// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A clock the test sets, for a lab's session: the time of day a Check is recorded at and the
// steady milliseconds its seconds are counted in.
#pragma once

#include "clock.h"

#include <QDateTime>
#include <QTimeZone>

class TestClock : public lab::Clock {
public:
    QDateTime now() const override { return time; }
    std::int64_t steadyMilliseconds() const override { return milliseconds; }

    QDateTime time{QDate(2026, 3, 14), QTime(9, 0), QTimeZone(19800)};
    std::int64_t milliseconds = 500'000;
};
