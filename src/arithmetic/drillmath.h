// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic of the drill that needs no window: drawing operands, the exact answer of a
// problem, marking a typed answer and the marks line.
#pragma once

#include "exactnumber.h"
#include "operation.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace arithmetic {

// 10 to the power of the digit count (1 to 9): operands are drawn below it.
std::int32_t rangeForDigits(int digits);

// The whole part of fraction x range: a whole number from 0 to range - 1.
std::int32_t drawOperand(double fraction, std::int32_t range);

// A lower operand for a subtraction: uniform over the whole numbers below both the range and
// number1, so the difference is positive; 0 when number1 is 0 and no such number exists.
std::int32_t drawSubtrahend(double fraction, std::int32_t range, double number1);

// The correct answer of number1 and number2 under the operation. An uneven quotient is rounded
// to hundredths, ties away from zero; a divisor of 0 counts as 1.
platform::ExactNumber answerFor(Operation operation, double number1, std::int32_t number2);

// The most characters an answer may have: no answer needs more than a couple of dozen, and the
// limit keeps a pasted megabyte from costing the window a quarter of a second at every Check.
// A line of the record, which holds the answer, is bounded by it.
inline constexpr int answerLengthLimit = 1024;

// Whether the learner's text is right for the answer: not empty, and its leading number is
// exactly the answer.
bool isRightAnswer(QStringView attemptText, const platform::ExactNumber& answer);

// Whether the text is the answer typed again after a wrong one: nothing but the number, in any
// of the digit forms the answer box reads ("56", "५६", "4.00" for 4), with blanks or line
// breaks around it at most.
bool isRetypedAnswer(QStringView text, const platform::ExactNumber& answer);

// The percentage right as the marks line shows it: "75.00", "66.67".
QString percentageRight(std::int32_t correctAnswers, std::int64_t attempts);

// " 3 /  4 = 75.00 %": right answers, answers checked and the percentage right.
QString marksLine(std::int32_t correctAnswers, std::int64_t attempts);

} // namespace arithmetic
