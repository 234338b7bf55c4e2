// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exactnumber.h"

#include <charconv>

namespace platform {

namespace {

std::string magnitudeDigits(std::int64_t value) {
    // Works on the unsigned magnitude so that the most negative value has one too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return digits;
}

} // namespace

ExactNumber ExactNumber::fromDigits(bool negative, std::string digits, std::int64_t pointPosition) {
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return {};
    }
    std::size_t last = digits.find_last_not_of('0');
    ExactNumber number;
    number.negative = negative;
    number.exponent = pointPosition - static_cast<std::int64_t>(first);
    number.digits = digits.substr(first, last - first + 1);
    return number;
}

ExactNumber ExactNumber::fromInteger(std::int64_t value) {
    std::string digits = magnitudeDigits(value);
    auto length = static_cast<std::int64_t>(digits.size());
    return fromDigits(value < 0, std::move(digits), length);
}

ExactNumber ExactNumber::fromHundredths(std::int64_t hundredths) {
    std::string digits = magnitudeDigits(hundredths);
    auto length = static_cast<std::int64_t>(digits.size());
    return fromDigits(hundredths < 0, std::move(digits), length - 2);
}

std::optional<double> ExactNumber::toDouble() const {
    if (isZero()) {
        return 0.0;
    }
    // The largest double is about 1.8e308, 0.18 x 10^309; anything from 10^309 up is beyond it.
    if (exponent > 309) {
        return std::nullopt;
    }
    if (exponent < -400) {
        return negative ? -0.0 : 0.0;
    }
    // 800 significant digits are more than a correctly rounded conversion needs, provided a
    // cut-off tail still shows: a final 1 keeps a value above a halfway point from rounding as
    // if it were exactly halfway.
    std::string text = negative ? "-0." : "0.";
    text += digits.substr(0, 800);
    if (digits.size() > 800) {
        text += '1';
    }
    text += 'e';
    text += std::to_string(exponent);
    // from_chars, unlike strtod, does not follow the process locale's decimal point.
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (exponent > 0) {
            return std::nullopt;
        }
        return negative ? -0.0 : 0.0;
    }
    return value;
}

} // namespace platform
