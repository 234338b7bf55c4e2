// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A Check the report counted, with what the teacher's pages draw from it beyond the summary's
// figures (the problem, the day), and the listener a summary hands each one to as it is counted.
#pragma once

#include "operation.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace lab {

struct CountedCheck {
    arithmetic::Operation operation = arithmetic::Operation::Add;
    // The two numbers, at most 18 digits each as the record writes them, and how many digits
    // each was written with.
    std::int64_t first = 0;
    std::int64_t second = 0;
    int firstDigits = 1;
    int secondDigits = 1;
    bool right = false;
    std::int64_t tenths = 0;
    // The day of the Check as the learner's clock wrote it, counted from 1970-01-01.
    std::int32_t day = 0;
};

class CheckListener {
public:
    virtual ~CheckListener() = default;
    // One more Check of the learner, in the order the records are read.
    virtual void counted(const QString& learner, const CountedCheck& check) = 0;
    // A listener of the same kind that has heard nothing, to hear one file on its own.
    virtual std::unique_ptr<CheckListener> emptyLike() const = 0;
    // Takes over what `other`, made by emptyLike(), heard of learners this one has not heard of.
    virtual void takeFrom(CheckListener& other) = 0;
};

} // namespace lab
