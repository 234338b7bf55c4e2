// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers to and from text as the drill shows and reads them: the leading number of a typed
// answer, the stored placement values, the plain and signed text forms and pattern formatting.
#pragma once

#include "exactnumber.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace platform {

// The largest whole number not greater than the value.
double wholePart(double value);

// The number written at the start of the text, exactly. White space before it is skipped, an
// optional sign, digits with "." as the decimal point and an optional exponent follow; the
// reading stops at the first character that cannot continue the number. The digits may be
// ASCII, Devanagari, Gujarati or Gurmukhi, one script within a number. A text that starts with
// no number reads as zero.
ExactNumber readLeadingNumber(QStringView text);

// The single-precision value of a text that holds just a number (such as a stored placement),
// or nothing when it holds something else or a value that is not a finite float.
std::optional<float> numberFromText(QStringView text);

// Digits, "-" when negative, "." and the decimals it needs; no grouping. No exponent either,
// except for an exact number lying more than 400 places from the point, which no drill value
// comes near.
QString plainText(double value);
QString plainText(const ExactNumber& value);

// As plainText, but with a space before a value that is not negative.
QString signedText(double value);
QString signedText(std::int64_t value);
QString signedText(const ExactNumber& value);

// Formats by a pattern of "#", "0", "," and ".": as many decimals as the pattern has after the
// point, rounded; at least as many integer digits as it has "0"s before the point; digits
// grouped in threes with "," when the pattern has a ",".
QString formatPattern(double value, QStringView pattern);

} // namespace platform
