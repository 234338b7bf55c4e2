// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillmath.h"

#include "numbertext.h"

#include <algorithm>
#include <cstdlib>

namespace arithmetic {

std::int32_t rangeForDigits(int digits) {
    std::int32_t range = 1;
    for (int step = 0; step < digits; ++step) {
        range *= 10;
    }
    return range;
}

std::int32_t drawOperand(double fraction, std::int32_t range) {
    return static_cast<std::int32_t>(platform::wholePart(fraction * range));
}

std::int32_t drawSubtrahend(double fraction, std::int32_t range, double number1) {
    // Redrawing until a draw falls below number1 gives every whole number below
    // min(number1, range) the same chance; one draw over that smaller range does the same
    // without a loop whose length depends on luck, or that cannot end when number1 is 0.
    const double bound = std::min(static_cast<double>(range), std::max(0.0, number1));
    return static_cast<std::int32_t>(platform::wholePart(fraction * bound));
}

platform::ExactNumber answerFor(Operation operation, double number1, std::int32_t number2) {
    // Operands stay below 10^9, so sums, differences and products all fit 64 bits exactly.
    const auto first = static_cast<std::int64_t>(number1);
    const std::int64_t second = number2;
    switch (operation) {
    case Operation::Add:
        return platform::ExactNumber::fromInteger(first + second);
    case Operation::Subtract:
        return platform::ExactNumber::fromInteger(first - second);
    case Operation::Multiply:
        return platform::ExactNumber::fromInteger(first * second);
    case Operation::Divide:
        break;
    }
    const std::int64_t divisor = second == 0 ? 1 : second;
    if (first % divisor == 0) {
        return platform::ExactNumber::fromInteger(first / divisor);
    }
    // Hundredths of the quotient, rounded half away from zero.
    const std::int64_t scaled = std::llabs(first) * 100;
    const std::int64_t magnitude = std::llabs(divisor);
    const std::int64_t hundredths = (2 * scaled + magnitude) / (2 * magnitude);
    const bool negative = (first < 0) != (divisor < 0);
    return platform::ExactNumber::fromHundredths(negative ? -hundredths : hundredths);
}

bool isRightAnswer(QStringView attemptText, const platform::ExactNumber& answer) {
    return !attemptText.isEmpty() && platform::readLeadingNumber(attemptText) == answer;
}

bool isRetypedAnswer(QStringView text, const platform::ExactNumber& answer) {
    const QStringView number = text.trimmed();
    if (number.isEmpty()) {
        return false;
    }
    // A sign first, then digits of one script with at most one point: what the box reads as
    // the answer, and nothing after it that the leading number would leave unread.
    qsizetype at = number[0] == u'-' || number[0] == u'+' ? 1 : 0;
    bool point = false;
    std::optional<char16_t> zero;
    for (; at < number.size(); ++at) {
        const QChar character = number[at];
        if (character == u'.' && !point) {
            point = true;
        } else if (character.isDigit() &&
                   zero.value_or(character.unicode() - character.digitValue()) ==
                       character.unicode() - character.digitValue()) {
            zero = static_cast<char16_t>(character.unicode() - character.digitValue());
        } else {
            return false;
        }
    }
    return zero && platform::readLeadingNumber(number) == answer;
}

QString percentageRight(std::int32_t correctAnswers, std::int64_t attempts) {
    // Hundredths of the percentage, rounded half away from zero in integers, as quotients are:
    // 1 of 32 is 3.125 %, shown as 3.13. The division by 100 only places the point.
    const std::int64_t hundredths =
        (2 * std::int64_t{correctAnswers} * 10'000 + attempts) / (2 * attempts);
    return platform::formatPattern(static_cast<double>(hundredths) / 100, u"###,##0.00");
}

QString marksLine(std::int32_t correctAnswers, std::int64_t attempts) {
    return platform::signedText(std::int64_t{correctAnswers}) + QStringLiteral(" / ") +
           platform::signedText(attempts) + QStringLiteral(" = ") +
           percentageRight(correctAnswers, attempts) + QStringLiteral(" %");
}

} // namespace arithmetic
