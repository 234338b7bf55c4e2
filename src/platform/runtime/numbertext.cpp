// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbertext.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// The zero of each script whose digits the reading accepts; the nine that follow it are 1 to 9.
constexpr std::array<char16_t, 4> digitZeros{u'0', u'\u0966', u'\u0AE6', u'\u0A66'};

// The value of a digit of the given script, or -1.
int digitValue(QChar c, char16_t zero) {
    char16_t code = c.unicode();
    return code >= zero && code <= zero + 9 ? code - zero : -1;
}

// The zero of the script the character is a digit of, or 0 when it is no digit.
char16_t scriptZeroOf(QChar c) {
    for (char16_t zero : digitZeros) {
        if (digitValue(c, zero) >= 0) {
            return zero;
        }
    }
    return 0;
}

bool isLeadingSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Any exponent beyond this puts the number far outside every range that matters, so the
// exponent's digits saturate here instead of overflowing.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;

// Beyond this many places from the point a number is written with an exponent.
constexpr std::int64_t writtenOutLimit = 400;

QString fixedText(double value) {
    // Shortest fixed notation that reads back as the same double: 0.67, 2.5, 1e20 in full.
    std::array<char, 400> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

} // namespace

double wholePart(double value) {
    return std::floor(value);
}

ExactNumber readLeadingNumber(QStringView text) {
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size && isLeadingSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < size && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }

    char16_t zero = at < size ? scriptZeroOf(text[at]) : 0;
    if (zero == 0 && at + 1 < size && text[at] == u'.') {
        zero = scriptZeroOf(text[at + 1]);
    }
    if (zero == 0) {
        return {};
    }

    std::string digits;
    std::int64_t pointPosition = 0;
    while (at < size && digitValue(text[at], zero) >= 0) {
        digits += static_cast<char>('0' + digitValue(text[at], zero));
        ++at;
    }
    pointPosition = static_cast<std::int64_t>(digits.size());
    if (at < size && text[at] == u'.') {
        ++at;
        while (at < size && digitValue(text[at], zero) >= 0) {
            digits += static_cast<char>('0' + digitValue(text[at], zero));
            ++at;
        }
    }

    // An exponent counts only when at least one digit follows the "e" and its sign.
    if (at < size && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype exponentAt = at + 1;
        bool exponentNegative = false;
        if (exponentAt < size && (text[exponentAt] == u'-' || text[exponentAt] == u'+')) {
            exponentNegative = text[exponentAt] == u'-';
            ++exponentAt;
        }
        if (exponentAt < size && digitValue(text[exponentAt], zero) >= 0) {
            std::int64_t exponent = 0;
            while (exponentAt < size && digitValue(text[exponentAt], zero) >= 0) {
                exponent =
                    std::min(exponentLimit, exponent * 10 + digitValue(text[exponentAt], zero));
                ++exponentAt;
            }
            pointPosition += exponentNegative ? -exponent : exponent;
        }
    }
    return ExactNumber::fromDigits(negative, std::move(digits), pointPosition);
}

std::optional<float> numberFromText(QStringView text) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    // A value that rounds to the largest float is fine; one beyond it becomes infinite.
    const float single = static_cast<float>(value);
    if (!std::isfinite(single)) {
        return std::nullopt;
    }
    return single;
}

QString plainText(double value) {
    if (value == 0.0) {
        return QStringLiteral("0"); // no "-0" for a negative zero
    }
    return fixedText(value);
}

QString plainText(const ExactNumber& value) {
    if (value.isZero()) {
        return QStringLiteral("0");
    }
    const auto length = static_cast<std::int64_t>(value.digits.size());
    QString text;
    if (value.negative) {
        text += u'-';
    }
    const QString digits = QString::fromLatin1(value.digits);
    if (value.exponent > writtenOutLimit || value.exponent < -writtenOutLimit) {
        // Far beyond any answer: an exponent form keeps the text short.
        text += digits.left(1) + (length > 1 ? u'.' + digits.mid(1) : QString()) + u'e' +
                QString::number(value.exponent - 1);
    } else if (value.exponent <= 0) {
        text += QStringLiteral("0.") + QString(-value.exponent, u'0') + digits;
    } else if (value.exponent >= length) {
        text += digits + QString(value.exponent - length, u'0');
    } else {
        text += digits.left(value.exponent) + u'.' + digits.mid(value.exponent);
    }
    return text;
}

QString signedText(double value) {
    QString text = plainText(value);
    return text.startsWith(u'-') ? text : u' ' + text;
}

QString signedText(std::int64_t value) {
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

QString signedText(const ExactNumber& value) {
    return value.negative ? plainText(value) : u' ' + plainText(value);
}

QString formatPattern(double value, QStringView pattern) {
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView integerPattern = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    const auto minimumIntegerDigits = integerPattern.count(u'0');
    const bool grouped = integerPattern.contains(u',');

    std::array<char, 400> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                std::chars_format::fixed, decimals);
    QString rounded = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    qsizetype roundedPoint = rounded.indexOf(u'.');
    QString integerDigits = roundedPoint < 0 ? rounded : rounded.left(roundedPoint);
    QString fraction = roundedPoint < 0 ? QString() : rounded.mid(roundedPoint);

    // "#" before the point means a zero integer part may be left out.
    if (integerDigits == u"0" && minimumIntegerDigits == 0) {
        integerDigits.clear();
    }
    if (integerDigits.size() < minimumIntegerDigits) {
        integerDigits = QString(minimumIntegerDigits - integerDigits.size(), u'0') + integerDigits;
    }
    if (grouped) {
        for (qsizetype at = integerDigits.size() - 3; at > 0; at -= 3) {
            integerDigits.insert(at, u',');
        }
    }
    // A value that rounds to zero shows no minus sign.
    const bool showsMinus = value < 0 && std::any_of(rounded.cbegin(), rounded.cend(), [](QChar c) {
                                return c >= u'1' && c <= u'9';
                            });
    return (showsMinus ? QStringLiteral("-") : QString()) + integerDigits + fraction;
}

} // namespace platform
