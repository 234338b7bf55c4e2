#include "drill/drillmath.h"

#include "platform/numbertext.h"

#include <algorithm>
#include <cstdlib>

namespace drill {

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

std::optional<platform::ExactNumber> answerFor(QStringView operation, double number1,
                                               std::int32_t number2) {
    // Operands stay below 10^9, so sums, differences and products all fit 64 bits exactly.
    const auto first = static_cast<std::int64_t>(number1);
    const std::int64_t second = number2;
    if (operation == u"Add") {
        return platform::ExactNumber::fromInteger(first + second);
    }
    if (operation == u"Subtract") {
        return platform::ExactNumber::fromInteger(first - second);
    }
    if (operation == u"Multiply") {
        return platform::ExactNumber::fromInteger(first * second);
    }
    if (operation == u"Divide") {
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
    return std::nullopt;
}

bool isRightAnswer(QStringView attemptText, const platform::ExactNumber& answer) {
    return !attemptText.isEmpty() && platform::readLeadingNumber(attemptText) == answer;
}

QString percentageRight(std::int32_t correctAnswers, std::int64_t attempts) {
    const double percentage =
        static_cast<double>(correctAnswers) / static_cast<double>(attempts) * 100;
    return platform::formatPattern(percentage, u"###,##0.00");
}

QString marksLine(std::int32_t correctAnswers, std::int64_t attempts) {
    return platform::signedText(std::int64_t{correctAnswers}) + QStringLiteral(" / ") +
           platform::signedText(attempts) + QStringLiteral(" = ") +
           percentageRight(correctAnswers, attempts) + QStringLiteral(" %");
}

} // namespace drill
