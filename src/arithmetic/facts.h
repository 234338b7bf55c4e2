// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The facts a child learns by heart, one digit in each number of the fact they come from: "+"
// and "X" the 100 facts 0 to 9 by 0 to 9; "-" the inverse of each "+" fact (15 - 7 = 8 from
// 8 + 7: minuends up to 18, answers 0 to 9); "÷" the inverse of each "X" fact with a divisor of
// 1 to 9 (56 ÷ 7 = 8 from 8 X 7: 90 facts, every answer whole).
#pragma once

#include "operation.h"
#include "problem.h"

#include <bitset>
#include <optional>
#include <vector>

namespace arithmetic {

// The tables a set of facts is narrowed to: a fact is in the table of n when n is one of the
// two numbers of the "+" or "X" fact it comes from (14 ÷ 2 and 14 ÷ 7 are both in the table of
// 2 and of 7). None set: every fact.
using FactTables = std::bitset<10>;

// The facts of the operation in the tables, in order of the fact they come from: its first
// number, then its second.
std::vector<Problem> factsOf(Operation operation, FactTables tables = {});

// Whether the problem is one of its operation's facts.
bool isFact(const Problem& problem);

// Where a fact stands in the 10 by 10 table of its operation: the a and b of the "+" or "X"
// fact it comes from (15 - 7 stands at 8 and 7, as 8 + 7 does; 56 ÷ 7 at 8 and 7).
struct FactPlace {
    int a = 0;
    int b = 0;
    friend bool operator==(const FactPlace&, const FactPlace&) = default;
};

// The fact of the operation at the place, or nothing where there is none (a division by 0).
std::optional<Problem> factAt(Operation operation, FactPlace place);
// The place of the problem, or nothing for a problem that is no fact.
std::optional<FactPlace> placeOf(const Problem& problem);

} // namespace arithmetic
