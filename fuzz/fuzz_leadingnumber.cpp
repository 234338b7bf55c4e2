// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the reading of a learner's answer: the leading number of any text, its exact form, the
// double it stands for, its written forms and the marking against fixed answers.
#include "check.h"
#include "drillmath.h"
#include "exactnumber.h"
#include "numbertext.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool isAnyScriptDigit(QChar c) {
    for (char16_t zero : {u'0', u'\u0966', u'\u0AE6', u'\u0A66'}) {
        if (c.unicode() >= zero && c.unicode() <= zero + 9) {
            return true;
        }
    }
    return false;
}

void checkCanonical(const platform::ExactNumber& number) {
    if (number.digits.empty()) {
        // Zero has one form only: no sign and no exponent.
        CHECK(!number.negative);
        CHECK(number.exponent == 0);
        return;
    }
    CHECK(number.digits.front() != '0');
    CHECK(number.digits.back() != '0');
    for (char digit : number.digits) {
        CHECK(digit >= '0' && digit <= '9');
    }
}

// The answers the drill can ask for: whole sums and products, negative differences and quotients
// rounded to hundredths.
const std::vector<platform::ExactNumber>& fixedAnswers() {
    static const std::vector<platform::ExactNumber> answers{
        platform::ExactNumber::fromInteger(0),
        platform::ExactNumber::fromInteger(7),
        platform::ExactNumber::fromInteger(-12),
        platform::ExactNumber::fromInteger(1000),
        platform::ExactNumber::fromHundredths(333),
        platform::ExactNumber::fromHundredths(-5),
        platform::ExactNumber::fromInteger(999999999LL * 999999999LL),
    };
    return answers;
}

void checkText(const QString& text) {
    const platform::ExactNumber number = platform::readLeadingNumber(text);
    checkCanonical(number);
    // The canonical form is a fixed point: building a number from its own sign, digits and
    // exponent gives it back, so that equal values compare equal whichever way they were made.
    CHECK(platform::ExactNumber::fromDigits(number.negative, number.digits, number.exponent) ==
          number);
    CHECK(platform::readLeadingNumber(text) == number);

    bool hasDigit = false;
    for (QChar c : text) {
        hasDigit = hasDigit || isAnyScriptDigit(c);
    }
    if (!hasDigit) {
        CHECK(number.isZero()); // a text with no number in it reads as zero
    }

    const std::optional<double> value = number.toDouble();
    if (value) {
        CHECK(std::isfinite(*value));
        CHECK(number.isZero() || std::signbit(*value) == number.negative);
    } else {
        CHECK(number.exponent > 300); // only magnitudes beyond the largest double have none
    }

    // Written forms read back as the same number, while the exponent stays within what the
    // reading keeps exactly.
    if (number.exponent > -100000 && number.exponent < 100000) {
        const QString plain = platform::plainText(number);
        const QString withSign = platform::signedText(number);
        CHECK(!plain.isEmpty());
        CHECK(withSign == (number.negative ? plain : u' ' + plain));
        CHECK(platform::readLeadingNumber(plain) == number);
        CHECK(platform::readLeadingNumber(withSign) == number);

        // Equal values compare equal however they are written: the number as its digits and
        // exponent stand for it, 0.digits x 10^exponent, reads back as the same number with a
        // zero after its digits and as another with a 1 there.
        const QString mantissa = (number.negative ? QStringLiteral("-0.") : QStringLiteral("0.")) +
                                 QString::fromLatin1(number.digits);
        const QString exponent = u'e' + QString::number(number.exponent);
        CHECK(platform::readLeadingNumber(mantissa + u'0' + exponent) == number);
        CHECK(!(platform::readLeadingNumber(mantissa + u'1' + exponent) == number));

        // glibc's strtod rounds correctly; the exact number's double must agree with it.
        if (value && plain.size() < 20000) {
            const QByteArray ascii = plain.toLatin1();
            const double expected = std::strtod(ascii.constData(), nullptr);
            if (std::isfinite(expected)) {
                CHECK(*value == expected);
            }
        }
    }

    int rightCount = 0;
    for (const platform::ExactNumber& answer : fixedAnswers()) {
        const bool right = arithmetic::isRightAnswer(text, answer);
        CHECK(right == (!text.isEmpty() && number == answer));
        rightCount += right ? 1 : 0;
    }
    CHECK(rightCount <= 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    checkText(QString::fromUtf8(bytes, static_cast<qsizetype>(size)));

    // The same bytes as UTF-16 code units reach every code, lone surrogates included.
    std::vector<char16_t> units(size / 2);
    if (!units.empty()) {
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    }
    checkText(QString(reinterpret_cast<const QChar*>(units.data()),
                      static_cast<qsizetype>(units.size())));
    return 0;
}
