// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "facts.h"

namespace arithmetic {

namespace {

constexpr int largestDigit = 9;

// The problem of the operation that comes from the fact a and b: a + b, b + a's inverse
// (a + b) - b = a, a X b, and (a X b) ÷ b = a; nothing for a division by 0.
std::optional<Problem> factFrom(Operation operation, int a, int b) {
    switch (operation) {
    case Operation::Add:
        return Problem{operation, a, b};
    case Operation::Subtract:
        return Problem{operation, a + b, b};
    case Operation::Multiply:
        return Problem{operation, a, b};
    case Operation::Divide:
        if (b == 0) {
            return std::nullopt;
        }
        return Problem{operation, std::int64_t{a} * b, b};
    }
    return std::nullopt;
}

// The a of the fact a and b that the problem comes from; b is always its second number.
std::optional<std::int64_t> firstOfFact(const Problem& problem) {
    const std::int64_t b = problem.second;
    if (b < 0 || b > largestDigit) {
        return std::nullopt;
    }
    switch (problem.operation) {
    case Operation::Add:
    case Operation::Multiply:
        return problem.first;
    case Operation::Subtract:
        return problem.first - b;
    case Operation::Divide:
        if (b == 0 || problem.first % b != 0) {
            return std::nullopt;
        }
        return problem.first / b;
    }
    return std::nullopt;
}

} // namespace

std::vector<Problem> factsOf(Operation operation, FactTables tables) {
    std::vector<Problem> facts;
    for (int a = 0; a <= largestDigit; ++a) {
        for (int b = 0; b <= largestDigit; ++b) {
            const bool inTables =
                tables.none() || tables.test(std::size_t(a)) || tables.test(std::size_t(b));
            if (const std::optional<Problem> fact = factFrom(operation, a, b); fact && inTables) {
                facts.push_back(*fact);
            }
        }
    }
    return facts;
}

bool isFact(const Problem& problem) {
    const std::optional<std::int64_t> a = firstOfFact(problem);
    return a && *a >= 0 && *a <= largestDigit &&
           !(problem.operation == Operation::Divide && problem.second == 0);
}

std::optional<Problem> factAt(Operation operation, FactPlace place) {
    if (place.a < 0 || place.a > largestDigit || place.b < 0 || place.b > largestDigit) {
        return std::nullopt;
    }
    return factFrom(operation, place.a, place.b);
}

std::optional<FactPlace> placeOf(const Problem& problem) {
    if (!isFact(problem)) {
        return std::nullopt;
    }
    return FactPlace{static_cast<int>(*firstOfFact(problem)), problem.second};
}

} // namespace arithmetic
