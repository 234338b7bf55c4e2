// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An exact decimal number: what the drill computes as an answer and what it reads from the
// learner's text, held so that comparing the two never suffers from binary rounding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct ExactNumber {
    // Value = 0.d1d2d3... x 10^exponent, with d1 != 0 and no trailing zeros in digits.
    // Zero is the empty digit string with exponent 0 and no sign, so equal values compare equal.
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;

    static ExactNumber fromInteger(std::int64_t value);
    // value / 100, exactly.
    static ExactNumber fromHundredths(std::int64_t hundredths);
    // Builds the canonical form from a sign, the decimal digits ('0'..'9') and the number of
    // them that stand before the point (which may be negative or exceed the digit count).
    static ExactNumber fromDigits(bool negative, std::string digits, std::int64_t pointPosition);

    bool isZero() const { return digits.empty(); }
    // The nearest double, or nothing when the magnitude lies beyond the largest double.
    std::optional<double> toDouble() const;

    friend bool operator==(const ExactNumber&, const ExactNumber&) = default;
};

} // namespace platform
